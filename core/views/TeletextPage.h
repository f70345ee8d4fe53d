// A MODE 7 page drawn as the teletext display shows it: 40 × 25 cells from
// the screen memory's first 1,000 bytes (byte r × 40 + c is row r, column
// c), each byte taken AND 0x7F. Colours, mosaics contiguous and separated,
// double height, held graphics, conceal (hidden) and flash (shown steady)
// follow the control codes 0x00 to 0x1F as the display obeys them; every
// row starts white on black, alphanumeric, contiguous, normal height.
//
// A cell is 6 dots by 10 lines. The picture has the screen's shape: each
// line is two rows of pixels (the interlaced fields), and a cell is 16
// pixels wide, as wide as 16 pixels of MODE 0, so that a page and a bitmap
// screen are drawn to the same scale. A cell's 12 half-dots (the display
// rounds characters to half a dot) spread over its 16 pixels, half-dot
// x × 3 / 4 under pixel x.
#pragma once

#include <cstdint>
#include <span>

#include "views/Picture.h"

namespace nelkor {

constexpr int TeletextColumns = 40;
constexpr int TeletextRows = 25;
constexpr int TeletextCellWidth = 16;
constexpr int TeletextCellHeight = 20;
constexpr std::size_t TeletextPageBytes = TeletextColumns * TeletextRows;

// The page in the first 1,000 bytes; a shorter page is blank where its
// bytes end, and bytes beyond the 1,000th are not shown.
Picture RenderTeletext(std::span<const std::uint8_t> page);

}  // namespace nelkor
