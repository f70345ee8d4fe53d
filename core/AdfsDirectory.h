// ADFS directories (five sectors, 47 entry slots) and the moves between them.
#pragma once

#include <cstdint>

#include "Catalogue.h"
#include "DiskImage.h"

namespace nelkor {

// Decodes the directory that begins at sector currentDir: DiskTitle,
// EntryCount (one more than the last used slot) and all 47 entries. Bytes
// past the end of the image read as 0x00.
void ReadAdfsDirectory(const DiskImage& image, std::int32_t currentDir, Catalogue& catalogue);

// The sector at which a listed directory begins.
std::int32_t EnterDirectory(const CatalogueEntry& entry);

// The 24-bit parent pointer of the directory at currentDir.
std::int32_t ParentDirectory(const DiskImage& image, std::int32_t currentDir);

// Going up is offered on ADFS above the root: DiskType 'A' and currentDir > 2.
bool UpAllowed(char diskType, std::int32_t currentDir);

}  // namespace nelkor
