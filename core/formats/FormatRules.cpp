#include "formats/FormatRules.h"

#include "formats/AdfsDirectory.h"
#include "formats/AdfsFreeSpaceMap.h"
#include "formats/DfsCatalogue.h"
#include "text/EntryPath.h"

namespace nelkor {
namespace {

// A DFS side has tracks of ten sectors and numbers its own sectors; its one
// catalogue is at sector 0.
constexpr FormatRules Dfs{
    "DFS",
    0,
    "",
    [](std::string_view name) { return PathPart(std::string(name)); },
    false,
    {10, 0},
    [](const SectorReader& sectors, int side, std::uint32_t) { return ReadDfsCatalogue(sectors, side); },
    ReadDfsSpace,
    nullptr,
};

// ADFS L has 80 tracks of 16 sectors a side, its logical sectors running
// through side 0, then side 1. Its sides are one disk with one root.
constexpr FormatRules Adfs{
    "ADFS",
    AdfsRootSector,
    "$",
    EntryPathPart,
    true,
    {16, 80 * 16},
    [](const SectorReader& sectors, int, std::uint32_t sector) { return ReadAdfsDirectory(sectors, sector); },
    [](const SectorReader& sectors, int) { return ReadAdfsSpace(sectors); },
    DirectoriesMarked,
};

}  // namespace

const FormatRules& RulesFor(DiskFormat format) { return format == DiskFormat::Adfs ? Adfs : Dfs; }

}  // namespace nelkor
