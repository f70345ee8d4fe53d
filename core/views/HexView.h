// A file's bytes in hexadecimal, 16 a line:
//   00001900  0D 00 0A 0A F1 20 22 48  49 22 0D FF              |..... "HI"..|
// the address of the line's first byte (the load address plus its offset,
// eight upper-case digits, wrapping past FFFFFFFF), the bytes in two groups
// of eight, then the same bytes as characters, '.' for any byte outside
// 0x20 to 0x7E.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

// Each line ended by '\n'; no bytes give no lines.
std::string ShowAsHex(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress);

}  // namespace nelkor
