// The text of one stored BASIC line taken apart: keywords, line numbers
// and characters, as LIST meets them. A double quote starts or ends a
// string, whose bytes are characters whatever their value. After REM or
// DATA the rest of the line is as typed, unless tokens are wanted there too
// (the machine's own LIST expands a token byte anywhere outside a string).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "views/BasicTokens.h"

namespace nelkor {

struct LineItem {
    enum class Kind {
        Character,   // Byte, not a token: in a string, as typed, or below 0x80
        Keyword,     // Byte the token (and Second the byte after a prefix), Word its keyword
        LineNumber,  // Number, from LineNumberToken and its three bytes
        Unknown,     // Byte a token that the dialect has no word for
    };
    Kind What = Kind::Character;
    std::uint8_t Byte = 0;
    std::uint8_t Second = 0;
    std::string_view Word;
    unsigned Number = 0;
    bool Quoted = false;   // a character of a string, its quotes included
    bool AsTyped = false;  // a character after REM or DATA
};

struct LineFault {
    std::size_t Offset;  // into the line's text
    std::string Why;
};

enum class TokensAfterRem { AsTyped, Expanded };

// Calls take for each item of text, a line of dialect numbered lineNumber;
// the fault that stops it, if any, after the items before it.
std::optional<LineFault> DecodeLine(std::span<const std::uint8_t> text, unsigned lineNumber, BasicDialect dialect,
                                    TokensAfterRem afterRem, const std::function<void(const LineItem&)>& take);

}  // namespace nelkor
