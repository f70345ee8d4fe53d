// Disks and catalogue entries as JSON objects, numbers as JSON integers.
// Names and attributes are 7-bit text, so the JSON is always valid;
// nlohmann-json escapes the control characters that names may hold.
#pragma once

#include <nlohmann/json.hpp>

#include "model/Catalogue.h"
#include "model/Disk.h"

namespace nelkor::cli {

// {"format": "DFS" or "ADFS", "layout": "linear" or "interleaved"}: what
// every command's JSON opens with.
nlohmann::ordered_json DiskJson(const Disk& disk);

// {"name", "attributes", "load", "exec", "length", "start_sector", "is_directory"};
// the name exactly as read, trailing spaces kept.
nlohmann::ordered_json EntryJson(const CatalogueEntry& entry);

}  // namespace nelkor::cli
