/*
 * Marks the pattern's sixteen rotations in a table, so that Find can dismiss a window with one
 * lookup.
 */
#include "containers/RepeatedCells.h"

namespace nelkor {

RepeatedCells::RepeatedCells(std::uint16_t pattern) : pattern_(pattern), turned_(65536) {
    for (unsigned turn = 0; turn < 16; ++turn) {
        turned_[(unsigned{pattern} << turn | unsigned{pattern} >> (16 - turn)) & 0xFFFF] = 1;
    }
}

}  // namespace nelkor
