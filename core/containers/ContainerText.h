// Numbers as the containers' reasons write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Grouped and Counted: text/Quantities.h.
#include "text/Quantities.h"

namespace nelkor {

// Two hexadecimal digits after 0x: "0x0F".
std::string HexByte(std::uint8_t byte);

// Eight hexadecimal digits after 0x: "0x1F8B0800".
std::string Hex32(std::uint32_t value);

}  // namespace nelkor
