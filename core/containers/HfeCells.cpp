#include "containers/HfeCells.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace nelkor {
namespace {

constexpr std::array<std::uint8_t, 256> MakeReversed() {
    std::array<std::uint8_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned reversed = 0;
        for (int bit = 0; bit < 8; ++bit) reversed |= ((byte >> bit) & 1u) << (7 - bit);
        table[byte] = static_cast<std::uint8_t>(reversed);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> Reversed = MakeReversed();

enum Opcode : std::uint8_t { Nop = 0xF0, SetIndex = 0xF1, SetBitRate = 0xF2, SkipBits = 0xF3, Random = 0xF4 };
constexpr std::uint8_t FirstOpcode = 0xF0;
constexpr std::size_t CellsPerByte = 8;

// Each of eight bytes with its bits the other way round.
std::uint64_t EachReversed(std::uint64_t bytes) {
    bytes = (bytes >> 1 & 0x5555555555555555) | (bytes & 0x5555555555555555) << 1;
    bytes = (bytes >> 2 & 0x3333333333333333) | (bytes & 0x3333333333333333) << 2;
    return (bytes >> 4 & 0x0F0F0F0F0F0F0F0F) | (bytes & 0x0F0F0F0F0F0F0F0F) << 4;
}

CellStream Version1Cells(std::span<const std::uint8_t> recorded) {
    std::vector<std::uint8_t> packed(recorded.size());
    std::size_t at = 0;
    for (; at + 8 <= recorded.size(); at += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, recorded.data() + at, sizeof eight);
        eight = EachReversed(eight);
        std::memcpy(packed.data() + at, &eight, sizeof eight);
    }
    for (; at < recorded.size(); ++at) packed[at] = Reversed[recorded[at]];
    return CellStream(std::move(packed), recorded.size() * CellsPerByte);
}

// Cells packed eight to a byte, the first in bit 7, added a few at a time.
class PackedCells {
public:
    explicit PackedCells(std::size_t most) : packed_(most / CellsPerByte + 1) {}

    // The first count cells of cells, from bit 7 down.
    void Add(std::uint8_t cells, unsigned count) {
        pending_ = (pending_ << count | static_cast<unsigned>(cells) >> (8 - count)) & 0xFFFF;
        pendingCount_ += count;
        if (pendingCount_ >= 8) {
            pendingCount_ -= 8;
            packed_[whole_++] = static_cast<std::uint8_t>(pending_ >> pendingCount_);
        }
    }
    std::size_t Size() const { return whole_ * CellsPerByte + pendingCount_; }

    CellStream Take() && {
        if (pendingCount_ > 0) packed_[whole_] = static_cast<std::uint8_t>(pending_ << (8 - pendingCount_));
        const std::size_t cells = Size();
        return CellStream(std::move(packed_), cells);
    }

private:
    std::vector<std::uint8_t> packed_;
    std::size_t whole_ = 0;
    unsigned pending_ = 0;
    unsigned pendingCount_ = 0;
};

CellStream Version3Cells(std::span<const std::uint8_t> recorded) {
    PackedCells cells(recorded.size() * CellsPerByte);
    std::vector<std::size_t> weak;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        const std::uint8_t value = Reversed[recorded[i]];
        if (value < FirstOpcode) {
            cells.Add(value, 8);
            continue;
        }
        switch (value) {
            case SetBitRate: ++i; break;
            case SkipBits:
                if (i + 2 < recorded.size()) {
                    const unsigned skipped = std::min(unsigned{Reversed[recorded[i + 1]]}, 8u);
                    cells.Add(static_cast<std::uint8_t>(Reversed[recorded[i + 2]] << skipped), 8 - skipped);
                }
                i += 2;
                break;
            case Random:
                weak.push_back(cells.Size());
                cells.Add(0, 8);
                break;
            case Nop:
            case SetIndex:
            default: break;  // no cells, nor do the undefined opcodes add any
        }
    }
    CellStream stream = std::move(cells).Take();
    for (const std::size_t from : weak) stream.MarkWeak(from, from + CellsPerByte);
    return stream;
}

}  // namespace

CellStream HfeCells(std::span<const std::uint8_t> recorded, HfeVersion version) {
    return version == HfeVersion::V1 ? Version1Cells(recorded) : Version3Cells(recorded);
}

}  // namespace nelkor
