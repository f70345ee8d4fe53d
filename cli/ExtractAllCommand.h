// nelkor-disk extract-all IMAGE DIR [--inf] [--force] [--drive 0|2]
// [--layout L]: every file of a disk below DIR, which is made when missing
// (its parent must exist).
#pragma once

#include <ostream>
#include <string>

#include "DiskOptions.h"
#include "model/ExtractAll.h"

namespace nelkor::cli {

struct ExtractAllRequest {
    DiskOptions Disk;
    std::string Folder;
    ExtractAllOptions Options;
};

// Reports each failed entry and then a summary on err:
// "nelkor-disk: DIR: wrote N files (B bytes)[, F entries failed]".
int RunExtractAll(const ExtractAllRequest& request, std::ostream& err);

}  // namespace nelkor::cli
