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
// file entry's .inf CRC; the files indexed before it are read again by the
// next index run, which fills them in.
constexpr int IndexSchemaVersion = 2;

// The statements that bring version n - 1 up to n, at element n - 1.
std::span<const std::string_view> IndexSchemaSteps();

}  // namespace nelkor
