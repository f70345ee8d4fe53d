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

// {"name", "attributes", "load", "exec", "length", "start_sector", "is_directory"};
// the name exactly as read, trailing spaces kept.
nlohmann::ordered_json EntryJson(const CatalogueEntry& entry);

// value.dump(indent), with each DEL written \u007f.
std::string JsonText(const nlohmann::ordered_json& value, int indent = 2);

}  // namespace nelkor::cli
