// nelkor-disk extract-all IMAGE DIR [--inf] [--force]: every file of a disk
// below DIR, which is made when missing (its parent must exist).
#pragma once

#include <ostream>
#include <string>

#include "ExtractAll.h"

namespace nelkor::cli {

struct ExtractAllRequest {
    std::string Image;
    std::string Folder;
    ExtractAllOptions Options;
};

// Reports each failed entry and then a summary on err:
// "nelkor-disk: DIR: wrote N files (B bytes)[, F entries failed]".
int RunExtractAll(const ExtractAllRequest& request, std::ostream& err);

}  // namespace nelkor::cli
