/*
 * Serves single bytes and runs of bytes through one buffered window. Peek and both forms of Take
 * call Hold to bring a position into the window before they index it.
 */
#include "views/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace nelkor {
namespace {

constexpr std::size_t WindowSize = 16 * 1024;

}  // namespace

ByteReader::ByteReader(const ByteSource& source, std::uint64_t pos)
    : source_(&source), size_(source.Size()), pos_(pos) {}

// pos must be below size_, or size_ - pos wraps round; callers check this first. A new window
// starts at pos itself, so stepping back before it reads the source again.
void ByteReader::Hold(std::uint64_t pos) {
    if (pos >= windowStart_ && pos - windowStart_ < window_.size()) return;
    windowStart_ = pos;
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(WindowSize, size_ - pos)));
    source_->Read(pos, window_);
}

std::uint8_t ByteReader::Peek(std::uint64_t ahead) {
    const std::uint64_t pos = pos_ + ahead;
    if (pos >= size_) return 0;
    Hold(pos);
    return window_[static_cast<std::size_t>(pos - windowStart_)];
}

std::uint8_t ByteReader::Take() {
    const std::uint8_t byte = Peek();
    ++pos_;
    return byte;
}

std::size_t ByteReader::Take(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size() && !AtEnd()) {
        Hold(pos_);
        const auto offset = static_cast<std::size_t>(pos_ - windowStart_);
        // At least 1, since Hold has put pos_ inside the window, so the loop always advances.
        const std::size_t count = std::min(out.size() - done, window_.size() - offset);
        std::memcpy(out.data() + done, window_.data() + offset, count);
        done += count;
        pos_ += count;
    }
    return done;
}

}  // namespace nelkor
