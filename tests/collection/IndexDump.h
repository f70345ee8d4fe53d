// Everything an index holds but its row numbers, one line a row, in an
// order of its own: what two scans are compared by.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace collectiontest {

std::vector<std::string> DumpIndex(const std::filesystem::path& database);

// The names of the database's indexes (the lookups it keeps), in order.
std::vector<std::string> LookupsOf(const std::filesystem::path& database);

// Runs statements on the database directly, as an older or newer program
// would have left it.
void ExecuteOn(const std::filesystem::path& database, const std::string& sql);

}  // namespace collectiontest
