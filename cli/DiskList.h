// The disks a file holds, for list and info when the file holds several and
// none is named: one line each, its number, how a path names it, its format
// and its title, then what its holder says of it; archive members that are
// no disk image are listed with why.
//
//   a zip archive of 3 members holds 2 disks:
//   1  :elite\.ssd   DFS  ELITE
//   2  :games\.dsd   DFS  GAMES
//   3  :readme\.txt  -    not a disk image, by its name
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "DiskOptions.h"

namespace nelkor::cli {

void PrintDiskList(const DiskFile& file, const DiskOptions& options, std::ostream& out);
nlohmann::ordered_json DiskListJson(const DiskFile& file, const DiskOptions& options);

}  // namespace nelkor::cli
