// Loading the image that a command names.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "DiskImage.h"

namespace nelkor::cli {

struct LoadedDisk {
    DiskImage Image;
    char DiskType = 0;
    std::int32_t CurrentDir = 0;
};

// Loads the image at path. On failure reports "nelkor-disk: PATH: reason" on
// err and gives nothing.
std::optional<LoadedDisk> LoadDisk(const std::string& path, std::ostream& err);

// "ADFS" or "DFS".
std::string_view FormatName(char diskType);

}  // namespace nelkor::cli
