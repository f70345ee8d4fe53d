/*
 * Walks a line's bytes once and hands out the items in order as it finds them, so a caller has
 * already seen those before a fault. Two flags, for strings and for text as typed, live for one
 * call and decide whether a byte that could be a token is read as one.
 */
#include "views/BasicLine.h"

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::size_t LineNumberSize = 4;

}  // namespace

std::optional<LineFault> DecodeLine(std::span<const std::uint8_t> text, unsigned lineNumber, BasicDialect dialect,
                                    TokensAfterRem afterRem, const std::function<void(const LineItem&)>& take) {
    bool quoted = false;
    bool asTyped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t byte = text[i];
        if (byte == CarriageReturn) return LineFault{i, "a carriage return inside line " + std::to_string(lineNumber)};
        LineItem item;
        item.Byte = byte;
        if (quoted || asTyped || !IsToken(dialect, byte)) {
            if (byte == '"' && !asTyped) quoted = !quoted;
            // quoted has already flipped, so a closing quote needs the test of the byte itself to
            // count as part of the string.
            item.Quoted = quoted || byte == '"';
            item.AsTyped = asTyped;
            take(item);
            continue;
        }
        if (byte == LineNumberToken) {
            if (text.size() - i < LineNumberSize) {
                return LineFault{i, "a line-number token cut short in line " + std::to_string(lineNumber)};
            }
            item.What = LineItem::Kind::LineNumber;
            item.Number = DecodeLineNumber(text[i + 1], text[i + 2], text[i + 3]);
            // The loop's own step passes the fourth byte.
            i += LineNumberSize - 1;
            take(item);
            continue;
        }
        if (IsPrefixToken(dialect, byte)) {
            const std::uint8_t second = i + 1 < text.size() ? text[i + 1] : 0;
            item.Word = i + 1 < text.size() ? PrefixedKeyword(byte, second) : std::string_view{};
            if (item.Word.empty()) {
                // Only the prefix is used up here; a byte after it is read again as an item of its
                // own.
                item.What = LineItem::Kind::Unknown;
            } else {
                item.What = LineItem::Kind::Keyword;
                item.Second = second;
                ++i;
            }
            take(item);
            continue;
        }
        item.Word = BasicKeyword(dialect, byte);
        item.What = item.Word.empty() ? LineItem::Kind::Unknown : LineItem::Kind::Keyword;
        take(item);
        // Set after take, so REM and DATA themselves are still handed out as keywords.
        if (afterRem == TokensAfterRem::AsTyped && (byte == RemToken || byte == DataToken)) asTyped = true;
    }
    return std::nullopt;
}

}  // namespace nelkor
