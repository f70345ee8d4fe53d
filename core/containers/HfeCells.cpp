#include "containers/HfeCells.h"

#include <algorithm>
#include <bit>

namespace nelkor {
namespace {

enum Opcode : std::uint8_t { Nop = 0xF0, SetIndex = 0xF1, SetBitRate = 0xF2, SkipBits = 0xF3, Random = 0xF4 };
constexpr std::uint8_t FirstOpcode = 0xF0;
constexpr std::size_t CellsPerByte = 8;

// Each of eight bytes with its bits the other way round.
std::uint64_t EachReversed(std::uint64_t bytes) {
    bytes = (bytes >> 1 & 0x5555555555555555) | (bytes & 0x5555555555555555) << 1;
    bytes = (bytes >> 2 & 0x3333333333333333) | (bytes & 0x3333333333333333) << 2;
    return (bytes >> 4 & 0x0F0F0F0F0F0F0F0F) | (bytes & 0x0F0F0F0F0F0F0F0F) << 4;
}

std::uint8_t Reversed(std::uint8_t byte) { return static_cast<std::uint8_t>(EachReversed(byte)); }

void PutBig64(std::uint64_t value, std::uint8_t* b) {
    b[0] = static_cast<std::uint8_t>(value >> 56);
    b[1] = static_cast<std::uint8_t>(value >> 48);
    b[2] = static_cast<std::uint8_t>(value >> 40);
    b[3] = static_cast<std::uint8_t>(value >> 32);
    b[4] = static_cast<std::uint8_t>(value >> 24);
    b[5] = static_cast<std::uint8_t>(value >> 16);
    b[6] = static_cast<std::uint8_t>(value >> 8);
    b[7] = static_cast<std::uint8_t>(value);
}

// Of eight recorded bytes, bit 7 set in each that reads 0xF0 or more with
// its bits reversed (its low four bits set), the others 0.
std::uint64_t OpcodeBytes(std::uint64_t bytes) {
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t clear = ~bytes & 0x0F0F0F0F0F0F0F0F;  // 0 in a byte whose four are set
    // Bit 7 of each byte set unless the byte is 0; no carry crosses a byte.
    return ~(((clear & Low7) + Low7) | clear | Low7);
}

}  // namespace

CellStream HfeCells(std::span<const std::uint8_t> recorded, HfeVersion version) {
    const bool opcodes = version == HfeVersion::V3;
    const std::size_t size = recorded.size();
    std::vector<std::uint8_t> packed(size + 8);
    std::vector<std::size_t> weak;
    // The whole bytes made so far, and the cells after them (the latest
    // lowest) with their count, fewer than 8.
    std::size_t whole = 0;
    std::uint64_t pending = 0;
    unsigned pendingCount = 0;
    const auto add = [&](unsigned cells, unsigned count) {
        pending = pending << count | cells >> (8 - count);
        pendingCount += count;
        if (pendingCount >= 8) {
            pendingCount -= 8;
            packed[whole++] = static_cast<std::uint8_t>(pending >> pendingCount);
        }
        pending &= (1u << pendingCount) - 1;
    };
    for (std::size_t i = 0; i < size;) {
        // Eight bytes of cells at once, where none of them is an opcode; else
        // those before the first opcode, then it, one at a time.
        if (i + 8 <= size) {
            const std::uint64_t eight = EightBytes(recorded.data() + i);
            const std::uint64_t marked = opcodes ? OpcodeBytes(eight) : 0;
            if (marked == 0) {
                const std::uint64_t cells = EachReversed(eight);
                PutBig64(pendingCount == 0 ? cells : pending << (64 - pendingCount) | cells >> pendingCount,
                         packed.data() + whole);
                whole += 8;
                pending = pendingCount == 0 ? 0 : cells & ((std::uint64_t{1} << pendingCount) - 1);
                i += 8;
                continue;
            }
            for (const std::size_t first = i + static_cast<std::size_t>(std::countl_zero(marked)) / 8; i < first; ++i) {
                add(Reversed(recorded[i]), 8);
            }
        }
        const std::uint8_t value = Reversed(recorded[i++]);
        if (!opcodes || value < FirstOpcode) {
            add(value, 8);
            continue;
        }
        switch (value) {
            case SetBitRate: ++i; break;
            case SkipBits:
                if (i + 1 < size) {
                    const unsigned skipped = std::min(unsigned{Reversed(recorded[i])}, 8u);
                    add((Reversed(recorded[i + 1]) << skipped) & 0xFF, 8 - skipped);
                }
                i += 2;
                break;
            case Random:
                weak.push_back(whole * CellsPerByte + pendingCount);
                add(0, 8);
                break;
            case Nop:
            case SetIndex:
            default: break;  // no cells, nor do the undefined opcodes add any
        }
    }
    if (pendingCount > 0) packed[whole] = static_cast<std::uint8_t>(pending << (8 - pendingCount));
    CellStream cells(std::move(packed), whole * CellsPerByte + pendingCount);
    for (const std::size_t from : weak) cells.MarkWeak(from, from + CellsPerByte);
    return cells;
}

}  // namespace nelkor
