/*
 * Builds the JSON objects for a disk and for a catalogue entry, and writes JSON values as text
 * with DEL escaped by hand.
 */
#include "EntryJson.h"

namespace nelkor::cli {

nlohmann::ordered_json DiskJson(const Disk& disk) {
    return {{"format", disk.FormatName()}, {"layout", LayoutName(disk.SectorLayout())}};
}

nlohmann::ordered_json EntryJson(const CatalogueEntry& entry) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    EntryMembers(entry, [&](const char* key, const auto& value) { json[key] = value; });
    return json;
}

std::string JsonText(const nlohmann::ordered_json& value, int indent) {
    // The third argument leaves valid UTF-8 unescaped; the replace handler matters because the
    // default one throws on bytes that are not UTF-8.
    const std::string dumped = value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string text;
    text.reserve(dumped.size());
    for (const char ch : dumped) {
        if (ch == '\x7F') {
            text += "\\u007f";  // only ever inside a string
        } else {
            text += ch;
        }
    }
    return text;
}

}  // namespace nelkor::cli
