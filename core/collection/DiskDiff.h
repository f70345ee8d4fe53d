// What differs between two disks: entries added, removed or changed
// (contents, addresses, length, attributes, locked), the title and the
// boot option. Entries pair up by their path within the disk, ignoring
// case as the filing systems do, so a side of a double-sided disk compares
// with a disk of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "collection/DiskRecord.h"

namespace nelkor {

struct EntryChange {
    std::string Path;
    std::vector<std::string> What;  // "contents", "load 00001900 -> 00002000", "locked", ...
};

struct DiskDifferences {
    std::optional<std::pair<std::string, std::string>> Title;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> BootOption;
    std::vector<std::string> Removed;  // paths of the first disk's entries that the second lacks
    std::vector<std::string> Added;    // paths of the second's that the first lacks
    std::vector<EntryChange> Changed;

    bool Same() const { return !Title && !BootOption && Removed.empty() && Added.empty() && Changed.empty(); }
};

DiskDifferences CompareDisks(const DiskRecord& before, const DiskRecord& after);

}  // namespace nelkor
