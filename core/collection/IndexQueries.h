// The questions put to an index: which entries match a name and details,
// which entries or disks are copies, and which names hold differing
// contents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "collection/IndexDatabase.h"
#include "host/Sha1.h"
#include "model/Result.h"

namespace nelkor {

// An entry as the index has it, with where it lies.
struct IndexedEntry {
    std::string File;  // the host file's path
    std::string Disk;  // the disk's name within the file; empty for the one disk of a file
    std::string Format;
    std::string Title;
    std::string Path;  // as extract takes it from the file: ":2.$.LOADER" on a side of a double-sided disk
    std::string Name;
    std::string Directory;
    std::string Attributes;
    std::uint32_t LoadAddress = 0;
    std::uint32_t ExecAddress = 0;
    std::uint32_t Length = 0;
    std::uint32_t StartSector = 0;
    std::optional<std::uint16_t> InfCrc;
    std::optional<Sha1Digest> Hash;
};

// What find asks: entries whose name or whole path within their disk the
// pattern matches (Wildcard.h), with every detail given. The name is the
// last part of the path: "*" matches every entry, "$.*" those of the root
// or of the DFS directory $, "ELITE" ELITE in any directory. A pattern that
// begins with a colon names the disk as well, as a path in the file does:
// ":2.$.ELITE", ":*.$.ELITE".
struct EntryQuery {
    std::string Pattern = "*";
    std::optional<std::uint32_t> LoadAddress;
    std::optional<std::uint32_t> ExecAddress;
    std::optional<std::uint32_t> Length;
    std::optional<Sha1Digest> Hash;
    std::optional<std::string> Format;  // "DFS", "ADFS", in any case
    std::optional<std::string> Title;   // a pattern for the disk's title
};

// Calls hit for each entry that matches, in the order of file, disk and
// the walk. Directories match as files do.
Result<void> FindEntries(const IndexDatabase& index, const EntryQuery& query,
                         const std::function<void(const IndexedEntry&)>& hit);

// Entries of the same contents (SHA-1) on more than one disk or place,
// empty files left out: the groups with the most copies first, then the
// longest.
struct EntryGroup {
    Sha1Digest Hash{};
    std::uint32_t Length = 0;
    std::vector<IndexedEntry> Copies;
};
Result<std::vector<EntryGroup>> DuplicateEntries(const IndexDatabase& index);

// Disks whose sectors in use are the same, whatever file holds them.
struct IndexedDisk {
    std::string File;
    std::string Disk;
    std::string Format;
    std::string Title;
};
struct DiskGroup {
    Sha1Digest Hash{};
    std::vector<IndexedDisk> Copies;
};
Result<std::vector<DiskGroup>> DuplicateDisks(const IndexDatabase& index);

// Files of one name (ignoring case) whose contents differ: the names with
// the most contents first, each name's entries in order of their hash.
struct NameGroup {
    std::string Name;
    std::vector<IndexedEntry> Entries;
};
Result<std::vector<NameGroup>> SameNameDiffering(const IndexDatabase& index);

}  // namespace nelkor
