// Files that are not regular files, for the tests of failed saves: made
// where the host has them. One implementation per host.
#pragma once

#include <filesystem>

namespace coretest {

// Makes a FIFO at path; false where the host has none.
bool MakeFifo(const std::filesystem::path& path);

}  // namespace coretest
