// Finding the entry that a path on the command line names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "DiskImage.h"

namespace nelkor::cli {

struct EntryLookup {
    std::optional<CatalogueEntry> Entry;
    std::string Path;   // the entry's full path as the disk spells it, when found
    std::string Error;  // what went wrong, naming what exists, when not found
};

// ADFS: "$.DIR.FILE", the leading "$." optional, walked down from the root.
// DFS: the entry's name, such as "$.LOADER". Trailing spaces of names (and
// of the parts of path) are ignored. In each directory an exact match wins,
// else the one entry that matches ignoring case; none or several is an error.
EntryLookup FindEntry(const DiskImage& image, char diskType, std::string_view path);

}  // namespace nelkor::cli
