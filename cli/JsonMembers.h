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

class JsonMembers {
public:
    // Opens the object at the end of text; levels is its depth in the
    // document (0 for the document itself).
    JsonMembers(std::string& text, int levels);

    void String(std::string_view key, std::string_view value);
    void Number(std::string_view key, std::int64_t value);
    void Boolean(std::string_view key, bool value);

    // Writes the closing brace, on a line of its own when there are members.
    void Close();

private:
    void Key(std::string_view key);

    std::string& text_;
    int levels_;
    bool empty_ = true;
};

// The entry's members (those of EntryJson, in its order) written into members.
void AppendEntryMembers(JsonMembers& members, const CatalogueEntry& entry);

// A JSON string as JsonText writes it: nlohmann-json's escapes, and DEL
// written \u007f.
void AppendJsonString(std::string& text, std::string_view value);

}  // namespace nelkor::cli
