// Sector numbers and addresses as the user types them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nelkor::cli {

// The largest sector number that a disk stores (24 bits).
constexpr std::uint32_t MaxSector = 0xFFFFFF;

// Decimal digits, or hexadecimal digits after 0x, of a number from 0 to
// MaxSector; nothing else (no sign, no spaces). Empty when text is no such number.
std::optional<std::uint32_t> ParseSector(std::string_view text);

// Hexadecimal digits of a number of 32 bits, with "0x" or "&" before them
// or not: how addresses and lengths are typed as list shows them.
std::optional<std::uint32_t> ParseHexadecimal(std::string_view text);

}  // namespace nelkor::cli
