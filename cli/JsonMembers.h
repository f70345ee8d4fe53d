// One JSON object written member by member straight into text, laid out as
// nlohmann-json's dump(2) lays it out that many levels deep, so that a
// document streamed this way is the one a whole dump would give, without
// building an object for each of many thousand entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Catalogue.h"

namespace nelkor::cli {

// Text written through a cursor, grown as it needs, and taken out whole.
class TextBuffer {
public:
    // At least length bytes to write from the cursor on; Wrote(end) keeps
    // what was written up to end.
    char* Room(std::size_t length);
    void Wrote(char* end) { used_ = static_cast<std::size_t>(end - bytes_.data()); }

    void Append(std::string_view text);
    std::string_view Text() const { return {bytes_.data(), used_}; }
    void Clear() { used_ = 0; }

private:
    std::string bytes_;
    std::size_t used_ = 0;
};

class JsonMembers {
public:
    // Opens the object at the end of text; levels is its depth in the
    // document (0 for the document itself).
    JsonMembers(TextBuffer& text, int levels);

    // A string as JsonText writes it: nlohmann-json's escapes, and DEL
    // written \u007f.
    void String(std::string_view key, std::string_view value);
    void Number(std::string_view key, std::int64_t value);
    void Boolean(std::string_view key, bool value);

    // Writes the closing brace, on a line of its own when there are members.
    void Close();

private:
    // The member's key, then value as it stands, then room for more bytes.
    char* Member(std::string_view key, std::string_view value, std::size_t more = 0);

    TextBuffer& text_;
    int levels_;
    bool empty_ = true;
};

// The entry's members (those of EntryJson, in its order) written into members.
void AppendEntryMembers(JsonMembers& members, const CatalogueEntry& entry);

}  // namespace nelkor::cli
