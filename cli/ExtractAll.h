// Every file of a disk written below one host folder: the work of
// nelkor-disk extract-all, usable on an image held in memory.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include <vector>

#include "model/Disk.h"

namespace nelkor::cli {

struct ExtractAllOptions {
    bool WriteInf = false;  // NAME.inf beside each file, its entry's line (text/InfLine.h)
    bool Force = false;     // replace files that already exist
};

// Each entry counted once, by its outcome.
struct ExtractAllSummary {
    std::uint64_t Files = 0;     // entries written: the file, and its .inf file when asked for
    std::uint64_t Bytes = 0;     // their files' bytes
    std::uint64_t Failures = 0;  // entries that failed, each named on err
};

// Writes every file reachable from the root of each side (the walk of
// tree) below folder, which must exist; with more than one side, those of
// each side below a folder named by its drive number ("0", "2"). ADFS
// directories become folders, each entry gets its HostName, made unique in
// its folder with HostNameChooser. The folder is opened once and everything
// below it is written relative to it (HostFolder), so nothing is followed
// through a symbolic link, even one put in place while the writing goes on:
// a folder name that is one is refused, and a file name that is one is not
// written without options.Force (with it the link itself is replaced). An
// existing file is kept, and its entry fails, unless options.Force; an
// existing folder is written into. An entry that fails (its data past the
// end of the image, a host error, its folder refused) is named on err as
// "nelkor-disk: $.PATH: reason"; the others are still written. A folder that
// cannot be opened is named on err, and every entry fails.
ExtractAllSummary ExtractAll(const Disk& disk, const std::vector<int>& sides, const std::string& folder,
                             const ExtractAllOptions& options, std::ostream& err);

}  // namespace nelkor::cli
