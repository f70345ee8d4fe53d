// nelkor-disk info IMAGE [--disk NAME] [--layout L] [--check] [--json]:
// what the disk is and holds: its format, its layout and why that layout
// was read, its sides, and for each drive (or volume) its title, boot
// option, the sector count it records, its files and directories, and its
// sectors used and free, all as read. Where the disk came out of another
// file, is of a format read only lately, or with --check: what held it and
// how it was recognised, and what does not add up. What a recording lacks
// is always told. A file of several disks, none named, gives the list of
// its disks instead.
#pragma once

#include <ostream>

#include "DiskOptions.h"

namespace nelkor::cli {

struct InfoRequest {
    DiskOptions Disk;
    bool Json = false;
    bool Check = false;  // say how it was recognised and what does not add up, whatever the disk
};

// Text, one fact a line:
//   recognised: gzip data holding 204,800 bytes: a DFS disk; its catalogue's 800 sectors fit the image
//   format: DFS
//   layout: interleaved (the name ends in .dsd)
//   sides: 2
//   drive 0:
//     title: GAMES
//     boot option: 3 (exec)
//     ...
//     does not add up:
//       $.LOADER runs past the end of the image
int RunInfo(const InfoRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
