// Loading the image that a command names, and reading its catalogues.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "Catalogue.h"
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

// The DFS catalogue, or on ADFS the directory at sector.
Catalogue ReadListing(const DiskImage& image, char diskType, std::int32_t sector);

// "ADFS" or "DFS".
std::string_view FormatName(char diskType);

}  // namespace nelkor::cli
