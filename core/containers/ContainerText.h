// Numbers as the containers' reasons write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelkor {

// Decimal with its thousands grouped: "204,800".
std::string Grouped(std::uint64_t number);

// The count and the noun, plural unless the count is 1: "1 member",
// "3 members", "204,800 bytes".
std::string Counted(std::uint64_t count, std::string_view noun);

// Two hexadecimal digits after 0x: "0x0F".
std::string HexByte(std::uint8_t byte);

// Eight hexadecimal digits after 0x: "0x1F8B0800".
std::string Hex32(std::uint32_t value);

}  // namespace nelkor
