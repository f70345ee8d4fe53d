#include "JsonMembers.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "EntryJson.h"

namespace nelkor::cli {
namespace {

constexpr int JsonIndent = 2;
constexpr char HexDigits[] = "0123456789abcdef";

}  // namespace

JsonMembers::JsonMembers(std::string& text, int levels) : text_(text), levels_(levels) { text_.push_back('{'); }

void JsonMembers::Key(std::string_view key) {
    text_.append(empty_ ? "\n" : ",\n");
    text_.append(static_cast<std::size_t>((levels_ + 1) * JsonIndent), ' ');
    AppendJsonString(text_, key);
    text_.append(": ");
    empty_ = false;
}

void JsonMembers::String(std::string_view key, std::string_view value) {
    Key(key);
    AppendJsonString(text_, value);
}

void JsonMembers::Number(std::string_view key, std::int64_t value) {
    Key(key);
    char digits[24];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    text_.append(digits, written.ptr);
}

void JsonMembers::Boolean(std::string_view key, bool value) {
    Key(key);
    text_.append(value ? "true" : "false");
}

void JsonMembers::Close() {
    if (!empty_) {
        text_.push_back('\n');
        text_.append(static_cast<std::size_t>(levels_ * JsonIndent), ' ');
    }
    text_.push_back('}');
}

void AppendEntryMembers(JsonMembers& members, const CatalogueEntry& entry) {
    EntryMembers(entry, [&](const char* key, const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
            members.String(key, value);
        } else if constexpr (std::is_same_v<Value, bool>) {
            members.Boolean(key, value);
        } else {
            members.Number(key, value);
        }
    });
}

void AppendJsonString(std::string& text, std::string_view value) {
    for (const char ch : value) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            // Beyond 7 bits: the library's own handling of UTF-8, whatever it is.
            text.append(JsonText(nlohmann::ordered_json(std::string(value))));
            return;
        }
    }
    text.push_back('"');
    for (const char ch : value) {
        switch (ch) {
            case '"': text.append("\\\""); break;
            case '\\': text.append("\\\\"); break;
            case '\b': text.append("\\b"); break;
            case '\f': text.append("\\f"); break;
            case '\n': text.append("\\n"); break;
            case '\r': text.append("\\r"); break;
            case '\t': text.append("\\t"); break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20 || ch == '\x7F') {
                    const auto code = static_cast<unsigned char>(ch);
                    text.append("\\u00");
                    text.push_back(HexDigits[code >> 4]);
                    text.push_back(HexDigits[code & 0xF]);
                } else {
                    text.push_back(ch);
                }
        }
    }
    text.push_back('"');
}

}  // namespace nelkor::cli
