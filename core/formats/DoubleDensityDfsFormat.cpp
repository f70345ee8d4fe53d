// The double-density DFS of 62 files: tracks of 18 sectors, each side a disk
// of its own, the catalogue in sectors 0 and 1 (and 31 files more in sectors
// 2 and 3), its sector count and start sectors 11 bits wide and its lengths
// 19, the top bits kept in bit 7 of sector 1 byte 6 and of the name bytes.
#include <array>

#include "formats/DfsFamily.h"
#include "formats/FormatRows.h"
#include "text/Quantities.h"

namespace nelkor::rows {
namespace {

constexpr std::array<std::string_view, 3> Extensions{".sdd", ".ddd", ".dsd"};
constexpr std::array<LayoutByName, 2> LayoutNames{{{".ddd", Layout::Interleaved}, {".dsd", Layout::Interleaved}}};
constexpr std::uint32_t SectorsPerTrack = 18;
constexpr std::uint64_t TrackBytes = SectorsPerTrack * SectorSize;
constexpr DfsCatalogueShape Shape{DfsNumbers::InNameBytes, true};
// Sector 1 byte 6: bit 2 is the sector count's bit 10 here; bit 3 is never
// set by this DFS (another format sets it, which must not be taken for this one).
constexpr std::uint8_t CountBit10 = 0x04;
constexpr std::uint8_t OtherFormatBit = 0x08;

FormatRecognition Recognise(const ByteSource& bytes) {
    std::array<std::uint8_t, DfsCatalogueBytes> catalogue;
    bytes.Read(0, catalogue);
    const std::uint8_t option = catalogue[SectorSize + 6];
    if ((catalogue[SectorSize + 5] & 0x07) != 0 || (option & OtherFormatBit) != 0) {
        return {0, "sectors 0 and 1 hold no catalogue of this DFS"};
    }
    const std::uint32_t sectors = DfsSectorCount(catalogue, DfsNumbers::InNameBytes);
    // One side of whole tracks of 18 sectors, or two sides of them interleaved.
    const std::uint64_t size = bytes.Size();
    for (const std::uint64_t sides : {1u, 2u}) {
        if (size == 0 || size % (sides * TrackBytes) != 0) continue;
        const std::uint64_t tracks = size / (sides * TrackBytes);
        if (sectors == tracks * SectorsPerTrack) {
            return {55, "its catalogue's " + Grouped(sectors) + " sectors, 11 bits wide, fill " +
                            (sides == 2 ? "each of the image's two sides of " : "the image's ") +
                            Grouped(tracks) + " tracks of 18 sectors"};
        }
    }
    if ((option & CountBit10) != 0 && sectors * SectorSize <= size) {
        return {45, "its catalogue's sector count, " + Grouped(sectors) +
                        ", takes an eleventh bit from sector 1 byte 6, and the image holds them"};
    }
    return {0, "its catalogue's sector count fills no image of 18-sector tracks"};
}

}  // namespace

constexpr DiskFormat DoubleDensityDfs = DfsFamilyFormat<Shape, true>(
    {"DFS double density", "a double-density DFS disk", Recognise, Extensions, LayoutNames, {SectorsPerTrack, 0},
     OneUnitEachSide});

}  // namespace nelkor::rows
