// DFS catalogues: two sectors, a title and one flat list of at most 31
// files, read the same by every DFS-like format, which differ in the width
// of the numbers and where their top bits lie (DfsNumbers), and in where
// the catalogues lie. A 62-file disk keeps a second catalogue in sectors 2
// and 3.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/Catalogue.h"
#include "model/DiskSpace.h"
#include "model/SectorMap.h"

namespace nelkor {

constexpr std::size_t DfsCatalogueBytes = 2 * SectorSize;

// Where a format keeps the top bits of its wider numbers.
enum class DfsNumbers {
    // 10-bit sector count and start sectors, 18-bit lengths.
    Single,
    // 11-bit sector count (bit 10: sector 1 byte 6 bit 2) and start sectors
    // (bit 10: bit 7 of the name's seventh byte), 19-bit lengths (bit 18:
    // bit 7 of its sixth byte).
    InNameBytes,
    // 11-bit sector count (bit 10: sector 1 byte 6 bit 2); when that bit is
    // set, start sectors and lengths borrow the packed byte's bits 2 and 6.
    InPackedByte,
};

struct DfsCatalogueShape {
    DfsNumbers Numbers = DfsNumbers::Single;
    bool SecondCatalogue = true;  // sectors 2 and 3 may hold 31 files more
};

// The catalogue at sector of side (its names sector, then its details
// sector): the title and the files, then, where the shape allows and
// sector 2 opens with eight 0xAA bytes and no file of the first catalogue
// but the guard file (directory '!', name "!!!!!!!") starts in sector 2,
// those of the second catalogue in sectors 2 and 3; the title is the
// first's. Accepts every byte value; bytes missing from a short image read
// as 0x00.
Listing ReadDfsCatalogue(const SectorReader& sectors, int side, std::uint32_t sector = 0,
                         DfsCatalogueShape shape = {});

// The catalogue's boot option and sector count (sector 1 bytes 6 and 7);
// used: the catalogue's own sectors (when they lie in the numbering its
// files count in) and every listed file's; free: the rest.
DiskSpace ReadDfsSpace(const SectorReader& sectors, int side, std::uint32_t sector = 0, DfsCatalogueShape shape = {},
                       bool countCatalogue = true);

// The sector count that the details sector of a catalogue records.
std::uint32_t DfsSectorCount(std::span<const std::uint8_t, DfsCatalogueBytes> catalogue, DfsNumbers numbers);

}  // namespace nelkor

namespace nelkor {

// A DFS name as one part of a path: without its trailing spaces. A DFS name
// ("$.LOADER") is a whole path, and needs no escapes.
std::string DfsPathPart(std::string_view name);

}  // namespace nelkor
