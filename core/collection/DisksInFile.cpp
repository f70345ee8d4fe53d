#include "collection/DisksInFile.h"

#include <array>

namespace nelkor {
namespace {

// Sector 1 of a DFS catalogue: the count of entries times 8, and the boot
// option (bits 4 and 5) beside the top bits of the sector count (bits 0 and
// 1); the other bits are clear, and the disk has room for its catalogue.
bool DfsCatalogueFits(const Disk& disk, int side) {
    std::array<std::uint8_t, 256> details{};
    disk.Sectors().Read(side, 1, details);
    const std::uint32_t entriesTimesEight = details[5];
    const std::uint32_t sectors = (details[6] & 0x03u) << 8 | details[7];
    if (entriesTimesEight % 8 != 0 || (details[6] & 0xCCu) != 0 || sectors < 2) return false;
    const Listing listing = disk.List(side, disk.RootSector());
    for (const CatalogueEntry& entry : listing.Entries) {
        const std::uint64_t end = entry.StartSector + (std::uint64_t{entry.Length} + SectorSize - 1) / SectorSize;
        if (entry.StartSector < 2 || end > sectors) return false;
    }
    return true;
}

}  // namespace

bool RecognisedByContent(const Disk& disk) {
    if (disk.Image().Size() < 2 * SectorSize) return false;
    if (disk.HasDirectories()) return true;  // the Hugo mark chose ADFS
    return DfsCatalogueFits(disk, 0);
}

Result<FileHolding> ForEachDiskIn(const std::string& path, std::optional<Layout> layout, TakeFiles take,
                                  const std::function<void(const DiskInFile&)>& visit,
                                  const std::function<void(std::span<const std::uint8_t>)>& wholeFile) {
    Result<Disk> disk = Disk::Open(path, layout);
    if (!disk) return Failure{disk.Reason()};
    const FileHolding holding{RecognisedByContent(*disk), disk->Image().Size()};
    if (take == TakeFiles::Recognised && !holding.Recognised) return holding;
    const int sides = disk->SeparateSides();
    for (int side = 0; side < sides; ++side) {
        visit({sides > 1 ? std::to_string(Disk::DriveOf(side)) : std::string(), *disk, side});
    }
    if (wholeFile) wholeFile(disk->Image().Bytes());
    return holding;
}

}  // namespace nelkor
