// The alphanumeric characters of a MODE 7 page, codes 0x20 to 0x7F of the
// teletext English set (0x23 is £, 0x5F #, 0x60 a long bar, 0x7B to 0x7E
// ¼ ‖ ¾ ÷, 0x7F a block): our own drawing, in the style of a teletext
// display, each 5 dots wide and 9 high. Capitals stand on rows 0 to 6,
// descenders reach rows 7 and 8.
#pragma once

#include <cstdint>

namespace nelkor {

constexpr int GlyphColumns = 5;
constexpr int GlyphRows = 9;

// Whether dot (column, row) of the character with that code is lit; the
// code's top bit is ignored, and codes below 0x20 are blank.
bool GlyphDot(std::uint8_t code, int column, int row);

}  // namespace nelkor
