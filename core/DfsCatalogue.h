// The DFS catalogue: sectors 0 and 1 of the image, one flat list of at most
// 31 files.
#pragma once

#include "Catalogue.h"
#include "DiskImage.h"

namespace nelkor {

// Sets DiskTitle, EntryCount and entries 0 to EntryCount - 1. Accepts every
// byte value; bytes missing from a short image read as 0x00.
void ReadDfsCatalogue(const DiskImage& image, Catalogue& catalogue);

}  // namespace nelkor
