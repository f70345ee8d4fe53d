// Disks and catalogue entries as JSON objects, numbers as JSON integers.
// Names and attributes are 7-bit text, so the JSON is always valid;
// nlohmann-json escapes the control characters below 0x20 that names may
// hold, and JsonText escapes DEL (0x7F) as well, so that a document holds no
// control character outside its layout and reaches a terminal as it is.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "model/Catalogue.h"
#include "model/Disk.h"

namespace nelkor::cli {

// {"format": "DFS" or "ADFS", "layout": "linear" or "interleaved"}: what
// every command's JSON opens with.
nlohmann::ordered_json DiskJson(const Disk& disk);

// Hands put each member of an entry's JSON in turn, as (key, value):
// "name", "attributes" (text), "load", "exec", "length", "start_sector"
// (numbers), "is_directory"; the name exactly as read, trailing spaces kept.
template <typename Put>
void EntryMembers(const CatalogueEntry& entry, Put&& put) {
    put("name", entry.Name);
    put("attributes", entry.Attributes);
    put("load", entry.LoadAddress);
    put("exec", entry.ExecAddress);
    put("length", entry.Length);
    put("start_sector", entry.StartSector);
    put("is_directory", IsDirectory(entry));
}

// The entry's members as one object.
nlohmann::ordered_json EntryJson(const CatalogueEntry& entry);

// value.dump(indent), with each DEL written \u007f. A host's file name need
// not be UTF-8 (a POSIX name is any bytes): each byte of it that is not is
// written as U+FFFD, so that the document is still JSON.
std::string JsonText(const nlohmann::ordered_json& value, int indent = 2);

}  // namespace nelkor::cli
