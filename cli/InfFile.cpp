#include "InfFile.h"

#include "CatalogueWalk.h"
#include "Extraction.h"
#include "InfLine.h"

namespace nelkor::cli {

std::string InfLine(const DiskImage& image, const CatalogueEntry& entry) {
    const bool dfs = DetectFormat(image).DiskType != AdfsDisk;
    const auto address = [dfs](std::uint32_t value) { return dfs ? DfsInfAddress(value) : value; };
    return FormatInfLine(PathPart(entry.Name), address(entry.LoadAddress), address(entry.ExecAddress),
                         InfAccess(entry.Attributes), EntryData(image, entry));
}

}  // namespace nelkor::cli
