// An entry's bytes read in order, a piece at a time, from wherever they are
// kept (a ByteSource), so that a view of any size holds only a small window
// of them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "containers/ByteSource.h"

namespace nelkor {

class ByteReader {
public:
    // Reads source, which must outlive the reader, from pos on.
    explicit ByteReader(const ByteSource& source, std::uint64_t pos = 0);

    std::uint64_t Size() const { return size_; }
    std::uint64_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ >= size_; }
    std::uint64_t Left() const { return AtEnd() ? 0 : size_ - pos_; }

    // The byte at Position() + ahead; 0x00 past the end.
    std::uint8_t Peek(std::uint64_t ahead = 0);
    // The byte at Position(), which then moves on; 0x00 at the end.
    std::uint8_t Take();
    // Fills the front of out with the next bytes, as many as there are:
    // their count. Position() moves past them.
    std::size_t Take(std::span<std::uint8_t> out);
    void Skip(std::uint64_t count) { pos_ += count; }

private:
    // Makes the window hold the byte at pos.
    void Hold(std::uint64_t pos);

    const ByteSource* source_;
    std::uint64_t size_;
    std::uint64_t pos_;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowStart_ = 0;
};

}  // namespace nelkor
