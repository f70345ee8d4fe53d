// The tables of the index and their versions. A database records its
// version (SQLite's user_version) and that it is an index of this program
// (its application_id); each version's statements bring the one before up
// to it, so that a new index runs them all and an older one the rest.
#pragma once

#include <span>
#include <string_view>

namespace nelkor {

// "NkDx": what marks an SQLite database as an index of nelkor-disk.
constexpr int IndexApplicationId = 0x4E6B4478;

// Version 1: files, disks and entries with their hashes. Version 2: each
// file entry's .inf CRC. Version 3: entries kept by disk and place, found
// by name and hash; disks named as every command names them. Versions 2
// and 3 have the files indexed before them read again by the next index
// run, which fills in what they add.
constexpr int IndexSchemaVersion = 3;

// The statements that bring version n - 1 up to n, at element n - 1.
std::span<const std::string_view> IndexSchemaSteps();

// The lookups of entries by name and by hash (from version 3), each holding
// the hash, so that the groups of duplicates and of names are made from
// the lookups alone: made where they are missing, and dropped. A scan that reads at least as many files
// as the index holds drops them and makes them again at its end, which
// sorts once instead of keeping them up a row at a time; the scan makes
// them at its end in any case, so that one stopped part-way is mended by
// the next. Without them every question is still answered, from all the
// entries.
extern const std::string_view MakeEntryLookups;
extern const std::string_view DropEntryLookups;

}  // namespace nelkor
