#include "InfFile.h"

#include "InfLine.h"

namespace nelkor::cli {

std::string InfLine(const Disk& disk, int side, const CatalogueEntry& entry) {
    const bool dfs = disk.Format() == DiskFormat::Dfs;
    const auto address = [dfs](std::uint32_t value) { return dfs ? DfsInfAddress(value) : value; };
    const Result<std::vector<std::uint8_t>> data = disk.EntryData(side, entry);
    return FormatInfLine(PathPart(entry.Name), address(entry.LoadAddress), address(entry.ExecAddress),
                         InfAccess(entry.Attributes), data ? std::span<const std::uint8_t>(*data) : std::span<const std::uint8_t>());
}

}  // namespace nelkor::cli
