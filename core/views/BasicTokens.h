// The keyword tokens of the machine's 6502 BASIC (versions II and IV share
// them): each byte from 0x80 to 0xFF stands for one keyword in a stored
// program.
#pragma once

#include <cstdint>
#include <string_view>

namespace nelkor {

// Followed by three bytes that encode a line number (GOTO 100).
constexpr std::uint8_t LineNumberToken = 0x8D;
// After these, the rest of a line is kept as typed: no byte is a token.
constexpr std::uint8_t RemToken = 0xF4;
constexpr std::uint8_t DataToken = 0xDC;

// The keyword that token (0x80 to 0xFF) stands for, as LIST prints it.
// LineNumberToken has none: it gives the empty text.
std::string_view BasicKeyword(std::uint8_t token);

// The line number that the three bytes after LineNumberToken encode: the
// top two bits of the low and the high byte, packed into the first byte and
// XORed with 0x54, then the low six bits of each with 0x40 added.
std::uint16_t DecodeLineNumber(std::uint8_t packed, std::uint8_t low, std::uint8_t high);

}  // namespace nelkor
