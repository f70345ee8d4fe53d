// The screen of MODEs 0 to 6 drawn from its memory, in the mode's default
// palette. Memory is in character cells of 8 bytes, a byte a pixel line,
// cells left to right along a character row; within a byte the leftmost
// pixel is in the highest bits (2 colours: bit 7 - k for pixel k; 4: bits
// 7 - k and 3 - k; 16: bits 7, 5, 3, 1 for the left pixel and 6, 4, 2, 0
// for the right, the first of each the highest bit of the colour).
//
// Every mode fills the same width: its pixels are stretched to 640 across
// (1, 2 or 4 times). Each TV line is two rows of the picture, as the two
// fields of the display show it, so the picture has the screen's shape and
// the scale of a MODE 7 page: 640 × 512, or 640 × 500 for MODEs 3 and 6,
// whose text rows are 10 lines, 8 from memory and 2 blank.
#pragma once

#include <cstdint>
#include <span>

#include "views/Picture.h"

namespace nelkor {

constexpr int ScreenWidth = 640;
constexpr int RowsPerLine = 2;

// The shape of a bitmap mode's screen memory.
struct BitmapMode {
    int Colours;         // 2, 4 or 16
    int Pixels;          // across
    int CharacterRows;   // 32, or 25 for MODEs 3 and 6
    int LinesPerRow;     // on the screen: 8, or 10 for MODEs 3 and 6
    int BytesPerRow() const { return Pixels * BitsPerPixel() / 8 * 8; }
    int BitsPerPixel() const { return Colours == 2 ? 1 : Colours == 4 ? 2 : 4; }
    std::size_t Bytes() const { return static_cast<std::size_t>(BytesPerRow()) * static_cast<std::size_t>(CharacterRows); }
};

// MODEs 0 to 6; mode must be one of them.
BitmapMode BitmapModeOf(int mode);

// The logical colour of pixel k (0 leftmost) of a byte of screen memory in
// a mode of that many colours.
int LogicalColour(std::uint8_t byte, int pixel, int colours);

// The physical colour (0 to 7) of a logical colour in the default palette
// of a mode of that many colours: 2: black, white; 4: black, red, yellow,
// white; 16: 0 to 7 as they are, 8 to 15 (the flashing pairs) as the first
// colour of each pair.
int DefaultPhysicalColour(int logical, int colours);

// The screen of mode (0 to 6) from its memory; bytes missing from the end
// of a short screen show logical colour 0, and bytes beyond the screen's
// memory are not shown.
Picture RenderBitmapScreen(std::span<const std::uint8_t> memory, int mode);

}  // namespace nelkor
