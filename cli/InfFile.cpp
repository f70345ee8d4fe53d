#include "InfFile.h"

#include "text/InfLine.h"

namespace nelkor::cli {

std::string InfLine(DiskFormat format, const CatalogueEntry& entry, std::span<const std::uint8_t> data) {
    const bool dfs = format == DiskFormat::Dfs;
    const auto address = [dfs](std::uint32_t value) { return dfs ? DfsInfAddress(value) : value; };
    return FormatInfLine(PathPart(entry.Name), address(entry.LoadAddress), address(entry.ExecAddress),
                         InfAccess(entry.Attributes), data);
}

}  // namespace nelkor::cli
