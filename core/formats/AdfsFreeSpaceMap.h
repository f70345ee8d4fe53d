// The ADFS free-space map in sectors 0 and 1: where the free runs of sectors
// begin and how long they are, the disk's size and its boot option.
#pragma once

#include "model/DiskSpace.h"
#include "model/SectorMap.h"

namespace nelkor {

// The sector count (sector 0 bytes 0xFC to 0xFE), the boot option (sector 1
// byte 0xFD), free: the lengths of the free runs that the map lists (their
// count times 3 at sector 1 byte 0xFE, at most 82), used: the rest.
DiskSpace ReadAdfsSpace(const SectorReader& sectors);

}  // namespace nelkor
