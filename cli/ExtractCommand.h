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

// A folder named by -o (of extract, or of show's pictures) is never
// replaced, with --force or without, nor written into.
constexpr std::string_view FolderAsTargetReason = "is a folder; give -o the name of a file to write";

// Whether path (UTF-8, as every argument is) names a folder, or a link to one.
bool IsFolder(const std::string& path);

struct ExtractRequest {
    DiskOptions Disk;
    std::string Path;                   // a drive in it (":2.$.LOADER") wins over --drive
    std::optional<std::string> Output;  // default: the entry's host name in the current folder
    bool Force = false;                 // replace an existing file
};

int RunExtract(const ExtractRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
