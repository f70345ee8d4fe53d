#include "formats/AdfsFreeSpaceMap.h"

#include <algorithm>
#include <array>

namespace nelkor {
namespace {

// Sector 0 holds the start of each free run, three bytes each from byte 0,
// and the disk's sector count at 0xFC; sector 1 the length of each run, in
// the same places, the boot option at 0xFD and the end of the list at 0xFE.
constexpr std::size_t Lengths = SectorSize;
constexpr std::size_t RunBytes = 3;
constexpr std::size_t MaxRuns = 82;
constexpr std::size_t SectorCountAt = 0x0FC;
constexpr std::size_t BootOptionAt = SectorSize + 0x0FD;
constexpr std::size_t ListEnd = SectorSize + 0x0FE;

std::uint32_t Little24(const std::uint8_t* bytes) { return bytes[0] + 256u * bytes[1] + 65536u * bytes[2]; }

}  // namespace

DiskSpace ReadAdfsSpace(const SectorReader& sectors) {
    std::array<std::uint8_t, 2 * SectorSize> map;
    sectors.Read(0, 0, map);

    DiskSpace space;
    space.BootOption = map[BootOptionAt];
    space.SectorCount = Little24(map.data() + SectorCountAt);
    const std::size_t runs = std::min<std::size_t>(map[ListEnd] / RunBytes, MaxRuns);
    for (std::size_t run = 0; run < runs; ++run) space.SectorsFree += Little24(map.data() + Lengths + RunBytes * run);
    space.SectorsUsed = static_cast<std::int64_t>(space.SectorCount) - space.SectorsFree;
    return space;
}

}  // namespace nelkor
