// Finding where a 16-cell pattern stands three times in a row (MFM's sync,
// A1 A1 A1 with clock cells missing), looking at every other byte only:
// each 16 cells from an even byte lie wholly within such a run when one
// begins up to 32 cells before them, and then they are the pattern turned
// round by some cells. Only there are the places before looked at closely.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "containers/CellStream.h"

namespace nelkor {

class RepeatedCells {
public:
    explicit RepeatedCells(std::uint16_t pattern);

    // Calls found(cell) for each cell where the three begin, in order; found
    // returns the cell to go on looking from (past its own).
    template <typename Found>
    void Find(const CellStream& cells, Found&& found) const {
        const std::uint8_t* bytes = cells.Packed().data();
        const std::size_t windows = cells.Packed().size() / 2 * 16;
        const std::uint8_t* turned = turned_.data();
        std::size_t cell = 0;  // where three may begin
        // The windows on 16-cell boundaries from the first that could lie within three begun at cell.
        for (std::size_t window = (cell + 15) / 16 * 16; window < windows; window += 16) {
            if (!turned[std::size_t{bytes[window / 8]} << 8 | bytes[window / 8 + 1]]) continue;
            for (std::size_t place = std::max(cell, window < 32 ? 0 : window - 32); place <= window; ++place) {
                if (!Begins(cells, place)) continue;
                cell = std::max(found(place), place + 1);
                window = std::max(window, (cell + 15) / 16 * 16) - 16;
                break;
            }
        }
    }

private:
    bool Begins(const CellStream& cells, std::size_t place) const {
        return place + 48 <= cells.Size() && cells.Take16(place) == pattern_ && cells.Take16(place + 16) == pattern_ &&
               cells.Take16(place + 32) == pattern_;
    }

    std::uint16_t pattern_;
    // Entry w is 1 when the 16 cells w are the pattern turned round.
    std::vector<std::uint8_t> turned_;
};

}  // namespace nelkor
