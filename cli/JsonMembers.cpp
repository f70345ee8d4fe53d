/*
 * Writes JSON objects as text through a raw cursor into a growing buffer. Each member first
 * reserves room for its longest possible form, writes without further checks, then commits the end
 * it reached with Wrote. Strings beyond 7 bits are handed to the JSON library instead. A
 * JsonMembers writes the opening brace when constructed, but the closing one needs a call to
 * Close.
 */
#include "JsonMembers.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "EntryJson.h"

namespace nelkor::cli {
namespace {

constexpr int JsonIndent = 2;
constexpr char HexDigits[] = "0123456789abcdef";
// String reserves this many characters for each byte of input, which is why PutEscaped can write
// without checking bounds.
constexpr std::size_t LongestEscape = 6;  // \u001f

char* Put(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

// The string's characters, escaped, from out on; nullptr when a character
// lies beyond 7 bits.
char* PutEscaped(char* out, std::string_view value) {
    for (const char ch : value) {
        const auto code = static_cast<unsigned char>(ch);
        if (code >= 0x20 && code < 0x7F && code != '"' && code != '\\') {
            *out++ = ch;
            continue;
        }
        // What was written so far is abandoned: the cursor was not moved, so the caller can
        // overwrite it.
        if (code >= 0x80) return nullptr;
        *out++ = '\\';
        switch (code) {
            case '"': *out++ = '"'; break;
            case '\\': *out++ = '\\'; break;
            case '\b': *out++ = 'b'; break;
            case '\f': *out++ = 'f'; break;
            case '\n': *out++ = 'n'; break;
            case '\r': *out++ = 'r'; break;
            case '\t': *out++ = 't'; break;
            default:
                out = Put(out, "u00");
                *out++ = HexDigits[code >> 4];
                *out++ = HexDigits[code & 0xF];
        }
    }
    return out;
}

}  // namespace

// Growing may move the bytes, so a pointer from an earlier call must not be used after this one.
// Doubling keeps repeated small appends cheap: with 100 bytes held, 90 used and 30 wanted, the
// size becomes 200.
char* TextBuffer::Room(std::size_t length) {
    if (bytes_.size() - used_ < length) bytes_.resize(std::max(2 * bytes_.size(), used_ + length));
    return bytes_.data() + used_;
}

void TextBuffer::Append(std::string_view text) { Wrote(Put(Room(text.size()), text)); }

JsonMembers::JsonMembers(TextBuffer& text, int levels) : text_(text), levels_(levels) { text_.Append("{"); }

// Returns the cursor without committing it; the caller must pass the final end to Wrote, or the
// member is lost.
char* JsonMembers::Member(std::string_view key, std::string_view value, std::size_t more) {
    const auto indent = static_cast<std::size_t>((levels_ + 1) * JsonIndent);
    // The comma, line feed, two quotes, colon and space take 6 bytes of the 8.
    char* out = text_.Room(indent + key.size() + value.size() + more + 8);
    if (!empty_) *out++ = ',';
    *out++ = '\n';
    out = std::fill_n(out, indent, ' ');
    *out++ = '"';
    out = Put(out, key);  // the program's own keys, which need no escape
    out = Put(out, "\": ");
    empty_ = false;
    return Put(out, value);
}

void JsonMembers::String(std::string_view key, std::string_view value) {
    // The 2 is for the quotes around the value.
    char* out = Member(key, {}, LongestEscape * value.size() + 2);
    *out++ = '"';
    if (char* end = PutEscaped(out, value)) {
        *end++ = '"';
        text_.Wrote(end);
        return;
    }
    // Beyond 7 bits: the library's own handling of UTF-8, whatever it is.
    text_.Wrote(out - 1);
    // The cursor was set back onto the opening quote, because JsonText brings quotes of its own.
    text_.Append(JsonText(nlohmann::ordered_json(std::string(value))));
}

void JsonMembers::Number(std::string_view key, std::int64_t value) {
    // The longest 64-bit value has 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    text_.Wrote(Member(key, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits))));
}

void JsonMembers::Boolean(std::string_view key, bool value) { text_.Wrote(Member(key, value ? "true" : "false")); }

void JsonMembers::Close() {
    // An object without members closes on the same line, as {}.
    if (!empty_) {
        text_.Append("\n");
        text_.Wrote(std::fill_n(text_.Room(static_cast<std::size_t>(levels_ * JsonIndent)),
                                static_cast<std::size_t>(levels_ * JsonIndent), ' '));
    }
    text_.Append("}");
}

void AppendEntryMembers(JsonMembers& members, const CatalogueEntry& entry) {
    EntryMembers(entry, [&](const char* key, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        // Chosen at compile time for each member's type. Booleans need their own branch, since
        // they would otherwise convert to a number and come out as 1 or 0.
        if constexpr (std::is_same_v<Value, std::string>) {
            members.String(key, value);
        } else if constexpr (std::is_same_v<Value, bool>) {
            members.Boolean(key, value);
        } else {
            members.Number(key, value);
        }
    });
}

}  // namespace nelkor::cli
