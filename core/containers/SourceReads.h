// Reading the fixed fields of a container from a ByteSource: exact runs,
// little-endian numbers, a cursor for fields one after another, and the
// CRC-32 of a run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "containers/ByteSource.h"
#include "model/Result.h"

namespace nelkor {

// Fills out with the bytes from pos on; false when the source holds fewer
// (it ends, or a read of it fails).
bool ReadExactly(const ByteSource& source, std::uint64_t pos, std::span<std::uint8_t> out);

// The little-endian number at bytes[at] to bytes[at + width - 1].
std::uint16_t Little16(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint32_t Little32(std::span<const std::uint8_t> bytes, std::size_t at);
std::uint64_t Little64(std::span<const std::uint8_t> bytes, std::size_t at);

// Reads a source forwards from a position, a buffer at a time, so that
// fields of one byte cost no read of the source each.
class SourceCursor {
public:
    SourceCursor(const ByteSource& source, std::uint64_t pos);

    std::uint64_t Position() const { return pos_; }
    // The next out.size() bytes; false, and the position unchanged, when the
    // source holds fewer.
    bool Take(std::span<std::uint8_t> out);
    bool TakeByte(std::uint8_t& byte) { return Take({&byte, 1}); }
    // Moves past count bytes; false when the source holds fewer.
    bool Skip(std::uint64_t count);

private:
    const ByteSource& source_;
    std::uint64_t pos_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t bufferStart_ = 0;
};

// The CRC-32 (as gzip and zip keep it) of length bytes from pos on; the
// position where the source stops holding them when it holds fewer.
struct RunCrc {
    bool Held = true;
    std::uint32_t Crc = 0;
    std::uint64_t UnreadAt = 0;
};
RunCrc Crc32OfRun(const ByteSource& source, std::uint64_t pos, std::uint64_t length);

// The CRC-32 of bytes in memory.
std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes);

}  // namespace nelkor
