// nelkor-disk extract IMAGE PATH [-o FILE] [--force] [--drive 0|2]
// [--layout L]: one file out of a disk.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "DiskOptions.h"

namespace nelkor::cli {

// Written in place of a file name, -o sends the bytes to standard output.
constexpr std::string_view StandardOutputName = "-";

struct ExtractRequest {
    DiskOptions Disk;
    std::string Path;                   // a drive in it (":2.$.LOADER") wins over --drive
    std::optional<std::string> Output;  // default: the entry's host name in the current folder
    bool Force = false;                 // replace an existing file
};

int RunExtract(const ExtractRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
