// Finding where any of a few 16-cell patterns (the marks of FM and MFM)
// begins in a run of cells, fast: a table says which 16 cells from a byte
// boundary could hold the start of a pattern within their first eight, and
// only there are the eight places looked at one by one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "containers/CellStream.h"

namespace nelkor {

class CellPatterns {
public:
    explicit CellPatterns(std::initializer_list<std::uint16_t> patterns);

    // Calls found(cell, index) for each cell where the pattern of that index
    // begins and ends within the cells, in order. found returns the cell to
    // go on looking from (past its own).
    template <typename Found>
    void Find(const CellStream& cells, Found&& found) const {
        const std::size_t end = cells.Size() < 16 ? 0 : cells.Size() - 15;
        std::size_t cell = 0;
        while (cell < end) {
            const std::size_t at = NextCandidate(cells.Packed(), cell >> 3, (end - 1) >> 3);
            if (at > (end - 1) >> 3) return;
            const std::size_t first = std::max(cell, at << 3);
            cell = std::min(end, (at + 1) << 3);
            for (std::size_t place = first; place < cell; ++place) {
                const int index = PatternAt(cells.Take16(place));
                if (index >= 0) {
                    cell = std::max(found(place, index), place + 1);
                    break;
                }
            }
        }
    }

private:
    // The first byte from at on, up to last, whose 16 cells from its start
    // may hold the start of a pattern; past last when none does.
    std::size_t NextCandidate(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t last) const;
    int PatternAt(std::uint16_t cells) const;

    std::vector<std::uint16_t> patterns_;
    // Entry w is 1 when the 16 cells w may hold a pattern beginning within their first eight.
    std::vector<std::uint8_t> candidates_;
};

}  // namespace nelkor
