// The keyword tokens of the machine's BASICs, as data: each byte from 0x80
// to 0xFF of a stored program stands for one keyword, and the versions
// differ in a few of them.
//   BASIC I:    0x8E and 0xFF (OSCLI) have no keyword, and 0xAD is OPENIN.
//   BASIC II:   the table below; 0xCE has no keyword.
//   BASIC III:  as II, but 0xFB lists as COLOR (the US version).
//   BASIC IV:   as II, with 0xCE EDIT.
//   BASIC V:    0x7F OTHERWISE, 0xC9 WHEN, 0xCA OF, 0xCB ENDCASE, 0xCC ELSE,
//               0xCD ENDIF, 0xCE ENDWHILE; 0xC6, 0xC7 and 0xC8 are prefixes
//               whose next byte picks the keyword (0xC6 0x8E is SUM).
//   Z80/x86:    as II, with 0xCE PUT.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nelkor {

enum class BasicDialect { Basic1, Basic2, Basic3, Basic4, Basic5, Z80 };

// "BASIC I" to "BASIC V", "Z80/x86 BASIC".
std::string_view DialectName(BasicDialect dialect);
// The dialect that --dialect names: "1" to "5", or "z80".
std::optional<BasicDialect> DialectNamed(std::string_view name);

// Followed by three bytes that encode a line number (GOTO 100).
constexpr std::uint8_t LineNumberToken = 0x8D;
// Keywords that the lister and the cross-references look for.
constexpr std::uint8_t RemToken = 0xF4;
constexpr std::uint8_t DataToken = 0xDC;
constexpr std::uint8_t ForToken = 0xE3;
constexpr std::uint8_t NextToken = 0xED;
constexpr std::uint8_t RepeatToken = 0xF5;
constexpr std::uint8_t UntilToken = 0xFD;
constexpr std::uint8_t ProcToken = 0xF2;
constexpr std::uint8_t FnToken = 0xA4;
constexpr std::uint8_t ToToken = 0xB8;
// BASIC V's one token below 0x80.
constexpr std::uint8_t OtherwiseToken = 0x7F;

// Whether byte is a keyword token of dialect: 0x80 to 0xFF, and 0x7F in
// BASIC V.
bool IsToken(BasicDialect dialect, std::uint8_t byte);
// Whether token is a prefix of a two-byte token in dialect (BASIC V's
// 0xC6, 0xC7 and 0xC8).
bool IsPrefixToken(BasicDialect dialect, std::uint8_t token);

// The keyword that token stands for in dialect, as LIST prints it; empty
// for LineNumberToken, a prefix, and a token that dialect has no word for.
std::string_view BasicKeyword(BasicDialect dialect, std::uint8_t token);
// BASIC V's keyword of a prefix and the byte after it; empty where there
// is none.
std::string_view PrefixedKeyword(std::uint8_t prefix, std::uint8_t second);

// The line number that the three bytes after LineNumberToken encode: the
// top two bits of the low and the high byte, packed into the first byte and
// XORed with 0x54, then the low six bits of each with 0x40 added.
std::uint16_t DecodeLineNumber(std::uint8_t packed, std::uint8_t low, std::uint8_t high);

}  // namespace nelkor
