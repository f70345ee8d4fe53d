// ADFS floppies and hard discs: directories of five sectors marked "Hugo",
// the root at sector 2, the free-space map in sectors 0 and 1. The sides of
// an ADFS L floppy are one run of sectors; a hard disc (.dat) lies in order.
#include <array>

#include "formats/AdfsDirectory.h"
#include "formats/AdfsFreeSpaceMap.h"
#include "formats/FormatRows.h"
#include "text/InfLine.h"
#include "text/EntryPath.h"
#include "text/Quantities.h"

namespace nelkor::rows {
namespace {

constexpr std::array<std::string_view, 5> Extensions{".adf", ".adl", ".adm", ".ads", ".dat"};
// .dsd and .adl as the layout has always been guessed, whatever the format;
// a hard disc has one layout, so its name needs no check.
constexpr std::array<LayoutByName, 3> LayoutNames{
    {{".dsd", Layout::Interleaved}, {".adl", Layout::Interleaved}, {".dat", Layout::Linear, false}}};
// ADFS L: 80 tracks of 16 sectors a side, its logical sectors running
// through side 0, then side 1.
constexpr TrackShape Tracks{16, 80 * 16};

FormatRecognition Recognise(const ByteSource& bytes) {
    const SectorReader linear(bytes, SectorMap(Layout::Linear, Tracks));
    if (!AdfsDirectoryOpens(linear, AdfsRootSector)) return {0, "bytes 0x201 to 0x204 are not Hugo"};
    std::string reason = "bytes 0x201 to 0x204 are Hugo, where its root directory begins";
    int score = 50;
    if (AdfsDirectoryMarked(linear, AdfsRootSector)) {
        score += 10;
        reason += " and ends";
    }
    const std::uint32_t sectors = ReadAdfsSpace(linear).SectorCount;
    const std::uint64_t held = (bytes.Size() + SectorSize - 1) / SectorSize;
    if (sectors != 0 && sectors <= held) {
        score += 10;
        reason += "; its free-space map's " + Grouped(sectors) + " sectors fit the image";
    }
    return {score, reason};
}

Listing Read(const SectorReader& sectors, const DiskUnit&, std::uint32_t sector) {
    return ReadAdfsDirectory(sectors, sector);
}

DiskSpace ReadSpace(const SectorReader& sectors, const DiskUnit&) { return ReadAdfsSpace(sectors); }


// The .dsc beside a hard disc's .dat: the 22 bytes of the mode-select list
// sent to its controller, the cylinders high byte first at bytes 13 and 14,
// the heads at 15; every track of 33 sectors.
constexpr std::uint64_t GeometryBytes = 22;
constexpr std::uint64_t SectorsPerTrack = 33;

std::optional<RecordedGeometry> ReadGeometry(const ByteSource& bytes) {
    std::array<std::uint8_t, GeometryBytes> list;
    if (bytes.Size() != GeometryBytes || bytes.Read(0, list) != GeometryBytes) return std::nullopt;
    const std::uint64_t cylinders = 256u * list[13] + list[14];
    const std::uint64_t heads = list[15];
    if (cylinders == 0 || heads == 0) return std::nullopt;
    return RecordedGeometry{Counted(cylinders, "cylinder") + ", " + Counted(heads, "head") + ", 33 sectors a track",
                            cylinders * heads * SectorsPerTrack};
}

}  // namespace

constexpr DiskFormat Adfs{
    .Name = "ADFS",
    .Noun = "an ADFS disk",
    .Recognise = Recognise,
    .NotRead = {},
    .Extensions = Extensions,
    .LayoutNames = LayoutNames,
    .Tracks = Tracks,
    .CheckLayout = {DirectoriesMarked, "every directory reached from the root has its Hugo marks at both ends",
                    "the directories reached from the root have their Hugo marks at both ends"},
    .Units = OneUnitEachSide,
    .UnitWord = "drive",
    .UnitsListedApart = false,
    .RootSector = AdfsRootSector,
    .RootName = "$",
    .WritePathPart = EntryPathPart,
    .HasDirectories = true,
    .Read = Read,
    .ReadSpace = ReadSpace,
    .DirectoryMarked = AdfsDirectoryMarked,
    .InfAddress = StoredInfAddress,
    .Sidecar = {".dat", ".dsc", ReadGeometry},
    .OldRule = true,
};

}  // namespace nelkor::rows
