// What a disk records of its own size and use, side by side.
#pragma once

#include <cstdint>

namespace nelkor {

// Values as read: a damaged disk shows what it holds, so used and free may
// disagree with the sector count, and free may be negative.
struct DiskSpace {
    std::uint32_t BootOption = 0;   // 0 none, 1 load, 2 run, 3 exec; other values as read
    std::uint32_t SectorCount = 0;  // the sectors the disk says it has
    std::int64_t SectorsUsed = 0;
    std::int64_t SectorsFree = 0;
};

}  // namespace nelkor
