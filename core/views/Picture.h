// A picture: its width and height in pixels and three bytes a pixel (red,
// green, blue), row by row from the top left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nelkor {

struct Colour {
    std::uint8_t Red = 0, Green = 0, Blue = 0;
    bool operator==(const Colour&) const = default;
};

// The machine's eight physical colours, 0 black to 7 white: bit 0 red,
// bit 1 green, bit 2 blue, each at full strength.
constexpr Colour PhysicalColour(int index) {
    return {static_cast<std::uint8_t>(index & 1 ? 0xFF : 0), static_cast<std::uint8_t>(index & 2 ? 0xFF : 0),
            static_cast<std::uint8_t>(index & 4 ? 0xFF : 0)};
}

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;

    Picture() = default;
    // A black picture of that size.
    Picture(int width, int height)
        : Width(width), Height(height), Rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {}

    Colour At(int x, int y) const {
        const std::size_t at = Offset(x, y);
        return {Rgb[at], Rgb[at + 1], Rgb[at + 2]};
    }
    void Set(int x, int y, Colour colour) {
        const std::size_t at = Offset(x, y);
        Rgb[at] = colour.Red;
        Rgb[at + 1] = colour.Green;
        Rgb[at + 2] = colour.Blue;
    }

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 3;
    }
};

}  // namespace nelkor
