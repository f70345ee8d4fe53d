// The 800 KiB ADFS D format of the later 32-bit machines: 1024-byte sectors,
// an old map in the first 1 KiB, the root a 2048-byte directory at 0x400
// marked "Nick" at bytes 1 to 4. Recognised, so that it is not read as DFS,
// and not read.
#include <array>

#include "formats/FormatRows.h"
#include "text/InfLine.h"

namespace nelkor::rows {
namespace {

constexpr std::array<std::string_view, 1> Extensions{".adf"};
constexpr std::uint64_t RootAt = 0x400;
constexpr std::array<std::uint8_t, 4> Mark{'N', 'i', 'c', 'k'};

FormatRecognition Recognise(const ByteSource& bytes) {
    std::array<std::uint8_t, Mark.size()> mark;
    bytes.Read(RootAt + 1, mark);
    if (mark != Mark) return {0, "bytes 0x401 to 0x404 are not Nick"};
    return {60, "bytes 0x401 to 0x404 are Nick, where the root directory of this format begins"};
}

// Nothing of it is read: a disk of it lists nothing and holds nothing.
Listing ReadNothing(const SectorReader&, const DiskUnit&, std::uint32_t) { return {}; }
DiskSpace NoSpace(const SectorReader&, const DiskUnit&) { return {}; }
std::string NameAsItIs(std::string_view name) { return std::string(name); }

}  // namespace

constexpr DiskFormat AdfsD{
    .Name = "ADFS D",
    .Noun = "an ADFS D disk",
    .Recognise = Recognise,
    .NotRead = "disks of the ADFS D format (1024-byte sectors, 2048-byte directories) are not read",
    .Extensions = Extensions,
    .LayoutNames = {},
    .Tracks = {5, 0},
    .CheckLayout = {},
    .Units = OneUnitEachSide,
    .UnitWord = "drive",
    .UnitsListedApart = false,
    .RootSector = 0,
    .RootName = "$",
    .WritePathPart = NameAsItIs,
    .HasDirectories = true,
    .Read = ReadNothing,
    .ReadSpace = NoSpace,
    .DirectoryMarked = nullptr,
    .InfAddress = StoredInfAddress,
    .Sidecar = {},
    .OldRule = false,
};

}  // namespace nelkor::rows
