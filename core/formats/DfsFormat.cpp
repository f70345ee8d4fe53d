// DFS: single density, tracks of ten sectors, each side a disk of its own
// with its catalogue in sectors 0 and 1 (and on a 62-file disk a second in
// sectors 2 and 3). The format of every image that no other format knows.
#include <algorithm>
#include <array>

#include "formats/DfsFamily.h"
#include "formats/FormatRows.h"
#include "text/Quantities.h"

namespace nelkor::rows {
namespace {

constexpr std::array<std::string_view, 3> Extensions{".ssd", ".dsd", ".img"};
// The names the layout has always been guessed from, whatever the format.
constexpr std::array<LayoutByName, 2> LayoutNames{{{".dsd", Layout::Interleaved}, {".adl", Layout::Interleaved}}};
constexpr DfsCatalogueShape Shape{DfsNumbers::Single, true};

FormatRecognition Recognise(const ByteSource& bytes) {
    if (bytes.Size() == 0) return {0, "the file is empty"};
    std::array<std::uint8_t, DfsCatalogueBytes> catalogue;
    bytes.Read(0, catalogue);
    if (bytes.Size() < catalogue.size()) {
        return {0, "the file is shorter than the two sectors of a DFS catalogue"};
    }
    if (std::all_of(catalogue.begin(), catalogue.end(), [](std::uint8_t byte) { return byte == 0; })) {
        return {0, "sectors 0 and 1, where a DFS catalogue lies, are blank"};
    }
    if ((catalogue[SectorSize + 5] & 0x07) != 0) {
        return {0, "sector 1 byte 5, eight times the number of files of a DFS catalogue, is not a multiple of 8"};
    }
    const std::uint32_t sectors = DfsSectorCount(catalogue, DfsNumbers::Single);
    const std::uint64_t held = (bytes.Size() + SectorSize - 1) / SectorSize;
    if (sectors == 0) return {10, "its catalogue records no sector count"};
    if (sectors > held) {
        return {10, "its catalogue's " + Grouped(sectors) + " sectors are more than the image's " + Grouped(held)};
    }
    return {30, "its catalogue's " + Grouped(sectors) + " sectors fit the image"};
}

}  // namespace

constexpr DiskFormat Dfs = DfsFamilyFormat<Shape, true>(
    {"DFS", "a DFS disk", Recognise, Extensions, LayoutNames, {10, 0}, OneUnitEachSide, "drive", false, true});

}  // namespace nelkor::rows
