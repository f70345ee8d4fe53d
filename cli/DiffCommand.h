// nelkor-disk diff A B [--disk-a NAME] [--disk-b NAME] [--layout L]: what
// differs between the disks of two images, or two disks in files, with no
// index needed.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "Commands.h"
#include "model/SectorMap.h"

namespace nelkor::cli {

struct DiffRequest {
    std::string Before;
    std::string After;
    std::optional<std::string> DiskBefore;  // a disk of each file by its name ("0", "2"); else every disk
    std::optional<std::string> DiskAfter;
    std::optional<Layout> SectorLayout;
};

// The exit status of diff, as diff(1) has it.
constexpr int DiffSame = 0;
constexpr int DiffDiffers = 1;
constexpr int DiffTrouble = 2;

// The disks pair up in the files' order. For each pair that differs, when
// the files hold more than one disk, a line "disk A / B:"; then "title:",
// "boot option:", a line "- PATH" for each entry of A that B lacks, "+ PATH"
// for each of B's that A lacks, and "~ PATH: what" for each that changed.
int RunDiff(const DiffRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
