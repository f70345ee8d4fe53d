// What the index holds, as JSON objects for find and duplicates.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "collection/IndexQueries.h"

namespace nelkor::cli {

// {"file", "disk", "format", "title", "path", "name", "directory",
// "attributes", "load", "exec", "length", "start_sector", "inf_crc",
// "sha1"}; a missing CRC or hash is null.
nlohmann::ordered_json IndexedEntryJson(const IndexedEntry& entry);

// The entry's line of text as written to out (TerminalText.h): "FILE  DISK
// " and its DetailLine with its path for its name; DISK is "-" for the one
// disk of a file.
std::string IndexedEntryLine(const IndexedEntry& entry, std::ostream& out);

// A disk's "FILE  DISK  [FORMAT] TITLE", as written to out.
std::string IndexedDiskLine(const IndexedDisk& disk, std::ostream& out);

}  // namespace nelkor::cli
