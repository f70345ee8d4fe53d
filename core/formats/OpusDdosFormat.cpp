// Opus DDOS: double density, tracks of 18 sectors, each side split into up
// to eight volumes A to H. Track 0 holds every catalogue: volume v's in
// sectors 2v and 2v + 1, the disc catalogue in sector 16 (a marker 0x20, the
// side's sector count high byte first, the sectors a track, and the start
// track of each volume). A volume's files count their start sectors from
// its start track, and its catalogue gives its size in 11 bits.
#include <array>
#include <optional>

#include "formats/DfsFamily.h"
#include "formats/FormatRows.h"
#include "text/Quantities.h"

namespace nelkor::rows {
namespace {

constexpr std::array<std::string_view, 2> Extensions{".sdd", ".ddd"};
constexpr std::array<LayoutByName, 1> LayoutNames{{{".ddd", Layout::Interleaved}}};
constexpr std::uint32_t SectorsPerTrack = 18;
constexpr std::uint32_t MaxTracks = 80;
constexpr std::uint32_t DiscCatalogueSector = 16;
constexpr std::uint8_t DiscCatalogueMarker = 0x20;
constexpr std::size_t Volumes = 8;
constexpr DfsCatalogueShape Shape{DfsNumbers::InPackedByte, false};

// What the disc catalogue of a side says.
struct DiscCatalogue {
    std::uint32_t Sectors = 0;
    std::array<std::uint32_t, Volumes> StartTracks{};  // 0: no such volume
    int VolumeCount = 0;
};

// The side's disc catalogue, when sector 16 holds one: the marker, 18
// sectors a track, a total of whole tracks no more than 80 of them, and
// start tracks that rise and lie inside the side.
std::optional<DiscCatalogue> ReadDiscCatalogue(const SectorReader& sectors, int side) {
    std::array<std::uint8_t, SectorSize> bytes;
    sectors.Read(side, DiscCatalogueSector, bytes);
    DiscCatalogue disc;
    disc.Sectors = 256u * bytes[1] + bytes[2];
    if (bytes[0] != DiscCatalogueMarker || bytes[3] != SectorsPerTrack || disc.Sectors == 0 ||
        disc.Sectors % SectorsPerTrack != 0 || disc.Sectors > MaxTracks * SectorsPerTrack) {
        return std::nullopt;
    }
    std::uint32_t last = 0;
    for (std::size_t v = 0; v < Volumes; ++v) {
        const std::uint32_t track = bytes[8 + 2 * v];
        if (track == 0) continue;
        if (track <= last || track >= disc.Sectors / SectorsPerTrack) return std::nullopt;
        disc.StartTracks[v] = last = track;
        ++disc.VolumeCount;
    }
    if (disc.VolumeCount == 0) return std::nullopt;
    return disc;
}

char VolumeLetter(std::size_t v) { return static_cast<char>('A' + v); }

FormatRecognition Recognise(const ByteSource& bytes) {
    const SectorReader linear(bytes, SectorMap(Layout::Linear, {SectorsPerTrack, 0}));
    const std::optional<DiscCatalogue> disc = ReadDiscCatalogue(linear, 0);
    if (!disc) return {0, "track 0 sector 16 holds no disc catalogue"};
    std::string volumes;
    for (std::size_t v = 0; v < Volumes; ++v) {
        if (disc->StartTracks[v] != 0) volumes.push_back(VolumeLetter(v));
    }
    std::array<std::uint8_t, DfsCatalogueBytes> first;
    linear.Read(0, 0, first);
    // Volume A's catalogue, and the side's size against the image's, make it surer.
    const bool firstLooksRight = (first[SectorSize + 5] & 0x07) == 0;
    const bool fits = std::uint64_t{disc->Sectors} * SectorSize <= bytes.Size();
    return {55 + (firstLooksRight ? 10 : 0) + (fits ? 10 : 0),
            "track 0 sector 16 holds a disc catalogue of " + Grouped(disc->Sectors) + " sectors, 18 a track, with " +
                Counted(static_cast<std::uint64_t>(disc->VolumeCount), "volume") + " (" + volumes + ")" +
                (fits ? "" : ", more than the image holds")};
}

// The volumes of every side that has a disc catalogue; volume A of side 0
// from track 1 where none has one, so that the disk can still be read.
std::vector<DiskUnit> Units(const SectorReader& sectors) {
    std::vector<DiskUnit> units;
    for (int side = 0; side < sectors.Map().SeparateSides(); ++side) {
        const std::optional<DiscCatalogue> disc = ReadDiscCatalogue(sectors, side);
        if (!disc) continue;
        for (std::size_t v = 0; v < Volumes; ++v) {
            if (disc->StartTracks[v] == 0) continue;
            units.push_back({std::to_string(DriveOfSide(side)) + VolumeLetter(v), side,
                             static_cast<std::uint32_t>(2 * v), disc->StartTracks[v] * SectorsPerTrack});
        }
    }
    if (units.empty()) units.push_back({std::string("0") + VolumeLetter(0), 0, 0, SectorsPerTrack});
    return units;
}

}  // namespace

// A volume's catalogue lies in track 0, outside the volume: its sectors are
// not the volume's.
constexpr DiskFormat OpusDdos = DfsFamilyFormat<Shape, false>(
    {"Opus DDOS", "an Opus DDOS disk", Recognise, Extensions, LayoutNames, {SectorsPerTrack, 0}, Units, "volume", true});

}  // namespace nelkor::rows
