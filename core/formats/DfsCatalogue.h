// The DFS catalogue of one side: sectors 0 and 1, one flat list of at most
// 31 files, and on a 62-file disk a second such catalogue in sectors 2 and 3.
#pragma once

#include "model/Catalogue.h"
#include "model/DiskSpace.h"
#include "model/SectorMap.h"

namespace nelkor {

// The title and the files of the first catalogue, then, when sector 2 opens
// with eight 0xAA bytes and no file of the first catalogue starts in sector
// 2, those of the second; the title is the first catalogue's. Accepts every
// byte value; bytes missing from a short image read as 0x00.
Listing ReadDfsCatalogue(const SectorReader& sectors, int side);

// The side's boot option and sector count (sector 1 bytes 6 and 7); used:
// the catalogue's sectors and every listed file's; free: the rest.
DiskSpace ReadDfsSpace(const SectorReader& sectors, int side);

}  // namespace nelkor
