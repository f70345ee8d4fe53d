/*
 * Builds the .inf line by passing the addresses through the disk format's own conversion before
 * the shared formatter lays them out.
 */
#include "InfFile.h"

#include "text/InfLine.h"

namespace nelkor::cli {

std::string InfLine(const DiskFormat& format, const CatalogueEntry& entry, std::uint16_t crc) {
    return FormatInfLine(PathPart(entry.Name), format.InfAddress(entry.LoadAddress), format.InfAddress(entry.ExecAddress),
                         InfAccess(entry.Attributes), entry.Length, crc);
}

}  // namespace nelkor::cli
