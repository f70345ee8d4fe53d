/*
 * Checks that a run lies inside a source before reading it, and builds on that check a buffered
 * forward cursor and a CRC worked out in chunks. The source's Read is called in ReadExactly alone;
 * SourceCursor and Crc32OfRun go through it. Take and Skip move one shared position, and each Take
 * that wants bytes works out anew whether the buffer covers it.
 */
#include "containers/SourceReads.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <zlib.h>

namespace nelkor {
namespace {

constexpr std::size_t CursorBufferSize = 4096;
constexpr std::size_t CrcChunkSize = 64 * 1024;

template <typename Number>
Number Little(std::span<const std::uint8_t> bytes, std::size_t at) {
    Number value = 0;
    for (std::size_t i = sizeof(Number); i-- > 0;) value = static_cast<Number>((value << 8) | bytes[at + i]);
    return value;
}

std::uint32_t UpdateCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    uLong running = crc;
    // zlib counts in uInt, so a longer span goes in steps. An empty span skips crc32, which
    // answers a null buffer with 0, not with the running value.
    while (!bytes.empty()) {
        const std::size_t step = std::min<std::size_t>(bytes.size(), UINT_MAX);
        running = crc32(running, bytes.data(), static_cast<uInt>(step));
        bytes = bytes.subspan(step);
    }
    return static_cast<std::uint32_t>(running);
}

}  // namespace

bool ReadExactly(const ByteSource& source, std::uint64_t pos, std::span<std::uint8_t> out) {
    const std::uint64_t size = source.Size();
    // Comparing with size - pos, not adding to pos, keeps a huge pos from wrapping round to a
    // small sum.
    if (pos > size || out.size() > size - pos) return false;
    if (out.empty()) return true;
    return source.Read(pos, out) == out.size();
}

std::uint16_t Little16(std::span<const std::uint8_t> bytes, std::size_t at) { return Little<std::uint16_t>(bytes, at); }
std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t at) { return Little<std::uint32_t>(bytes, at); }
std::uint64_t Little64(std::span<const std::uint8_t> bytes, std::size_t at) { return Little<std::uint64_t>(bytes, at); }

SourceCursor::SourceCursor(const ByteSource& source, std::uint64_t pos) : source_(source), pos_(pos) {}

bool SourceCursor::Take(std::span<std::uint8_t> out) {
    if (out.empty()) return true;
    // The first two tests keep the subtraction in the third from wrapping: Skip or a long read may
    // have left pos_ far past the buffer.
    const bool buffered = pos_ >= bufferStart_ && pos_ - bufferStart_ <= buffer_.size() &&
                          out.size() <= buffer_.size() - (pos_ - bufferStart_);
    if (!buffered) {
        if (out.size() > CursorBufferSize) {
            if (!ReadExactly(source_, pos_, out)) return false;
            pos_ += out.size();
            return true;
        }
        const std::uint64_t size = source_.Size();
        // At byte 9,000 of a 10,000-byte source, the buffer takes the 1,000 bytes left.
        const std::uint64_t held = pos_ < size ? std::min<std::uint64_t>(size - pos_, CursorBufferSize) : 0;
        if (held < out.size()) return false;
        buffer_.resize(static_cast<std::size_t>(held));
        if (!ReadExactly(source_, pos_, buffer_)) {
            // The buffer may hold part of the new bytes while bufferStart_ still names the old
            // place, so it must not serve a later Take.
            buffer_.clear();
            return false;
        }
        bufferStart_ = pos_;
    }
    std::memcpy(out.data(), buffer_.data() + (pos_ - bufferStart_), out.size());
    pos_ += out.size();
    return true;
}

bool SourceCursor::Skip(std::uint64_t count) {
    const std::uint64_t size = source_.Size();
    if (pos_ > size || count > size - pos_) return false;
    pos_ += count;
    return true;
}

RunCrc Crc32OfRun(const ByteSource& source, std::uint64_t pos, std::uint64_t length) {
    RunCrc run;
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::uint64_t>(length, CrcChunkSize)));
    for (std::uint64_t done = 0; done < length;) {
        const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(length - done, chunk.size()));
        if (!ReadExactly(source, pos + done, {chunk.data(), step})) {
            run.Held = false;
            // This is the start of the chunk that failed: pos + 65,536 when the second one does.
            run.UnreadAt = pos + done;
            return run;
        }
        run.Crc = UpdateCrc(run.Crc, {chunk.data(), step});
        done += step;
    }
    return run;
}

std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes) { return UpdateCrc(0, bytes); }

}  // namespace nelkor
