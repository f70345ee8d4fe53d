// A picture as the bytes of a PNG file: 8-bit RGB, written by libpng.
#pragma once

#include <cstdint>
#include <vector>

#include "views/Picture.h"

namespace nelkor {

// The PNG file of a picture of at least one pixel.
std::vector<std::uint8_t> PngBytes(const Picture& picture);

}  // namespace nelkor
