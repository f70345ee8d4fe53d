// nelkor-disk info IMAGE [--layout L] [--json]: what the disk is and holds:
// its format, its layout and why that layout was read, its sides, and for
// each drive its title, boot option, the sector count it records, its files
// and directories, and its sectors used and free, all as read.
#pragma once

#include <ostream>

#include "DiskOptions.h"

namespace nelkor::cli {

struct InfoRequest {
    DiskOptions Disk;
    bool Json = false;
};

// Text, one fact a line:
//   format: DFS
//   layout: interleaved (the name ends in .dsd)
//   sides: 2
//   drive 0:
//     title: GAMES
//     boot option: 3 (exec)
//     ...
int RunInfo(const InfoRequest& request, std::ostream& out, std::ostream& err, const ImageHeading& heading = {});

}  // namespace nelkor::cli
