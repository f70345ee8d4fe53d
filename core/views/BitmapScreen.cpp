/*
 * Draws a bitmap mode's screen memory as an RGB picture. RenderBitmapScreen takes the mode's shape
 * from BitmapModeOf, finds the byte behind each pixel, and passes its bits through LogicalColour
 * and DefaultPhysicalColour to get a colour. It keeps no state between calls.
 */
#include "views/BitmapScreen.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace nelkor {

BitmapMode BitmapModeOf(int mode) {
    // Colours, pixels across, character rows, lines a row on the screen.
    static constexpr BitmapMode Modes[] = {
        {2, 640, 32, 8}, {4, 320, 32, 8}, {16, 160, 32, 8}, {2, 640, 25, 10},
        {2, 320, 32, 8}, {4, 160, 32, 8}, {2, 320, 25, 10},
    };
    // The table is indexed by mode number, so its order matters; MODE 7 and negative numbers
    // throw.
    if (mode < 0 || mode >= static_cast<int>(std::size(Modes))) {
        throw std::invalid_argument("no bitmap MODE " + std::to_string(mode));
    }
    return Modes[mode];
}

// pixel must be below the number of pixels in a byte (8, 4 or 2), or a shift count goes negative.
// With 4 colours, byte 0x88 has bits 7 and 3 set, so pixel 0 is colour 3 and the others 0.
int LogicalColour(std::uint8_t byte, int pixel, int colours) {
    const auto bit = [byte](int at) { return (byte >> at) & 1; };
    switch (colours) {
        case 2:
            return bit(7 - pixel);
        case 4:
            return bit(7 - pixel) << 1 | bit(3 - pixel);
        default:
            return bit(7 - pixel) << 3 | bit(5 - pixel) << 2 | bit(3 - pixel) << 1 | bit(1 - pixel);
    }
}

int DefaultPhysicalColour(int logical, int colours) {
    switch (colours) {
        case 2:
            return logical ? 7 : 0;
        case 4: {
            static constexpr int FourColours[] = {0, 1, 3, 7};
            return FourColours[logical & 3];
        }
        default:
            return logical & 7;
    }
}

Picture RenderBitmapScreen(std::span<const std::uint8_t> memory, int mode) {
    const BitmapMode shape = BitmapModeOf(mode);
    const int lines = shape.CharacterRows * shape.LinesPerRow;
    const int pixelsPerByte = 8 / shape.BitsPerPixel();
    const int stretch = ScreenWidth / shape.Pixels;
    Picture picture(ScreenWidth, lines * RowsPerLine);
    const std::size_t rowBytes = static_cast<std::size_t>(ScreenWidth) * 3;
    for (int line = 0; line < lines; ++line) {
        const int characterRow = line / shape.LinesPerRow, lineInRow = line % shape.LinesPerRow;
        const int top = line * RowsPerLine;
        for (int x = 0; x < shape.Pixels; ++x) {
            int logical = 0;
            if (lineInRow < 8) {
                const std::size_t at = static_cast<std::size_t>(characterRow) * static_cast<std::size_t>(shape.BytesPerRow()) +
                                       static_cast<std::size_t>(x / pixelsPerByte * 8 + lineInRow);
                if (at < memory.size()) logical = LogicalColour(memory[at], x % pixelsPerByte, shape.Colours);
            }
            const Colour colour = PhysicalColour(DefaultPhysicalColour(logical, shape.Colours));
            for (int across = 0; across < stretch; ++across) picture.Set(x * stretch + across, top, colour);
        }
        // The line's other rows are the same.
        const auto first = picture.Rgb.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top) * rowBytes);
        for (int row = 1; row < RowsPerLine; ++row) {
            std::copy(first, first + static_cast<std::ptrdiff_t>(rowBytes), first + static_cast<std::ptrdiff_t>(row * rowBytes));
        }
    }
    return picture;
}

}  // namespace nelkor
