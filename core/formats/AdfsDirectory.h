// ADFS directories: five sectors each, 47 entry slots, the root at sector 2,
// each marked "Hugo" at both ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/Catalogue.h"
#include "model/SectorMap.h"

namespace nelkor {

constexpr std::uint32_t AdfsRootSector = 2;
// Entry places in a directory.
constexpr std::size_t MaxEntries = 47;

// Decodes the directory that begins at sector: its title, its parent
// pointer, and its slots up to the last used one (a slot is used when its
// first byte is not 0x00; empty slots before it are listed too). Nothing is
// validated; bytes past the end of the image read as 0x00.
Listing ReadAdfsDirectory(const SectorReader& sectors, std::uint32_t sector);

// Whether the directory at sector opens with its mark (bytes 1 to 4), and
// whether it carries its marks at both ends (and bytes 0x4FB to 0x4FE).
bool AdfsDirectoryOpens(const SectorReader& sectors, std::uint32_t sector);
bool AdfsDirectoryMarked(const SectorReader& sectors, std::uint32_t sector);

// Whether the root and every directory reachable from it carry their marks
// at both ends: how a layout is told to read the disk whole.
bool DirectoriesMarked(const SectorReader& sectors);

}  // namespace nelkor
