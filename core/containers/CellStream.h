// The flux cells of one side of a track, in time order: 1 for a flux
// change, 0 for none. Packed eight to a byte, the earliest cell in bit 7.
// Cells recorded as random (weak) are kept as no flux and marked, so that a
// field over them is known unreadable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace nelkor {

class CellStream {
public:
    CellStream() = default;
    // The cells of packed, eight to a byte from bit 7 down, the first cells of them.
    CellStream(std::vector<std::uint8_t> packed, std::size_t cells);

    // Marks the cells from `from` up to before `to` weak.
    void MarkWeak(std::size_t from, std::size_t to) { weak_.push_back({from, to}); }

    std::size_t Size() const { return size_; }
    // The packed bytes, (Size() + 7) / 8 of them; cells past Size() are 0.
    const std::vector<std::uint8_t>& Packed() const { return bytes_; }

    // The 16 cells from cell on, the first in bit 15; cells past the end read as 0.
    std::uint16_t Take16(std::size_t cell) const {
        const std::size_t at = cell >> 3;
        if (at + 2 >= bytes_.size()) return TakeNearEnd(cell);
        const unsigned three = unsigned{bytes_[at]} << 16 | unsigned{bytes_[at + 1]} << 8 | bytes_[at + 2];
        return static_cast<std::uint16_t>(three >> (8 - (cell & 7)));
    }

    // The 64 cells from cell on, the first in bit 63; cells past the end read as 0.
    std::uint64_t Take64(std::size_t cell) const;

    // Whether any cell from `from` up to before `to` is weak.
    bool AnyWeak(std::size_t from, std::size_t to) const;

    // These cells followed by their own first count cells (all of them when
    // fewer): a track read on past its index, so that a sector recorded
    // across the index reads whole.
    CellStream TurnedOn(std::size_t count) const;
    // Every other cell, in its two phases: from cell 0 on and from cell 1
    // on. The cells of an FM recording, twice as long as the stream's.
    std::array<CellStream, 2> Phases() const;

private:
    struct Run {
        std::size_t From, To;
    };

    std::uint16_t TakeNearEnd(std::size_t cell) const;
    // Adds the first count cells of cells, from bit 7 down (count 0 to 8).
    void Append(std::uint8_t cells, int count);
    // Adds the first count cells of other.
    void AppendCells(const CellStream& other, std::size_t count);

    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
    std::vector<Run> weak_;
};

// Eight bytes as one number, the first byte highest: of packed cells, the
// first cell is bit 63.
inline std::uint64_t EightBytes(const std::uint8_t* b) {
    return std::uint64_t{b[0]} << 56 | std::uint64_t{b[1]} << 48 | std::uint64_t{b[2]} << 40 |
           std::uint64_t{b[3]} << 32 | std::uint64_t{b[4]} << 24 | std::uint64_t{b[5]} << 16 |
           std::uint64_t{b[6]} << 8 | std::uint64_t{b[7]};
}

// Bits 0, 2, 4 ... 62 of value as bits 0 to 31. Of 64 cells, the first
// highest, these are cells 1, 3, 5 ... 63: the data cells where a clock cell
// comes before each, which is how both FM and MFM record a byte.
constexpr std::uint32_t EvenBits(std::uint64_t value) {
    value &= 0x5555555555555555;
    value = (value | value >> 1) & 0x3333333333333333;
    value = (value | value >> 2) & 0x0F0F0F0F0F0F0F0F;
    value = (value | value >> 4) & 0x00FF00FF00FF00FF;
    value = (value | value >> 8) & 0x0000FFFF0000FFFF;
    return static_cast<std::uint32_t>(value | value >> 16);
}

// The cells of a byte so recorded, and its data byte.
inline constexpr std::size_t CellsPerDataByte = 16;
constexpr std::uint8_t DataBits(std::uint16_t cells) { return static_cast<std::uint8_t>(EvenBits(cells)); }

}  // namespace nelkor
