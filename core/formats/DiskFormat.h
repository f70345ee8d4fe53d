// One row of the table of formats (FormatTable.h): everything the program
// knows of a disk format, and nowhere else. Each format module fills one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteSource.h"
#include "model/Catalogue.h"
#include "model/DiskSpace.h"
#include "model/SectorMap.h"

namespace nelkor {

// How surely a format knows an image as its own by its content, and why.
struct FormatRecognition {
    int Score = 0;       // 0: not this format; the higher, the surer
    std::string Reason;  // in words, after the format's noun: "its catalogue's 800 sectors fit the image"
};

// One catalogue of a disk: a side of its own, or a volume of a side. Its
// name is how a path names it, after a colon: "0", "2", "0B".
struct DiskUnit {
    std::string Name;
    int Side = 0;
    std::uint32_t Catalogue = 0;  // the sector of the side where its catalogue lies
    std::uint32_t Origin = 0;     // the sector of the side from which its files' start sectors count
};

// What a name's extension says of the layout, before the content is asked.
struct LayoutByName {
    std::string_view Extension;  // in lower case, with its point: ".dsd"
    Layout Guess;
    bool Checked = true;  // against the content, where the format can check it
};

// A check of a layout against a disk whose directories carry marks, and its
// words: the whole disk reads right ("every directory ... marks at both
// ends"), and the marks themselves, for the other cases.
struct LayoutCheck {
    bool (*ReadsWhole)(const SectorReader& sectors) = nullptr;
    std::string_view Holds;
    std::string_view Marks;
};

// The geometry a sidecar records, in words ("306 cylinders, 4 heads, 33
// sectors a track"), and the sectors that makes.
struct RecordedGeometry {
    std::string Words;
    std::uint64_t Sectors = 0;
};

// A file that sits beside a format's images and tells their geometry.
struct SidecarRule {
    std::string_view ImageExtension;  // ".dat"
    std::string_view Extension;       // ".dsc"
    // What it records; none when its bytes are no such file.
    std::optional<RecordedGeometry> (*Read)(const ByteSource& bytes) = nullptr;
};

struct DiskFormat {
    std::string_view Name;  // as list, info and the window name it: "DFS"
    std::string_view Noun;  // as a reason names a disk of it: "a DFS disk"
    // Its score for an image's bytes, looking at nothing else.
    FormatRecognition (*Recognise)(const ByteSource& bytes);
    // Why the program does not read a disk it recognises; empty when it does.
    std::string_view NotRead;
    // The extensions its images carry.
    std::span<const std::string_view> Extensions;

    // Layouts: the names whose extension guesses one, the tracks of its
    // interleaved images, and the check against the content when there is one.
    std::span<const LayoutByName> LayoutNames;
    TrackShape Tracks;
    LayoutCheck CheckLayout;

    // Its catalogues: one a side, or the volumes of each side; what a
    // reason calls one ("drive", "volume"); and whether they are disks of
    // their own, listed apart as an archive's are (a double-sided image's
    // drives are not: list shows drive 0).
    std::vector<DiskUnit> (*Units)(const SectorReader& sectors);
    std::string_view UnitWord;
    bool UnitsListedApart;
    std::uint32_t RootSector;  // where reading starts: the catalogue, or the root directory
    // The root's part of a path: ADFS "$", whose paths are parts joined by
    // points; none where names ("$.LOADER") are whole paths.
    std::string_view RootName;
    // A name as one part of a path, as the path is typed back.
    std::string (*WritePathPart)(std::string_view name);
    bool HasDirectories;  // directories below the root; else one flat catalogue
    // The unit's catalogue, or the directory at sector.
    Listing (*Read)(const SectorReader& sectors, const DiskUnit& unit, std::uint32_t sector);
    DiskSpace (*ReadSpace)(const SectorReader& sectors, const DiskUnit& unit);
    // Whether the directory at sector carries its marks; none where there are no marks.
    bool (*DirectoryMarked)(const SectorReader& sectors, std::uint32_t sector);

    // An address as .inf files hold it.
    std::uint32_t (*InfAddress)(std::uint32_t address);
    // A file beside the image that may tell its geometry; never required.
    SidecarRule Sidecar;
    // A format that the program has always read, and whose plain images
    // info describes as it always has.
    bool OldRule;
};

}  // namespace nelkor

namespace nelkor {

// The drive number by which a disk names a side: 0 and 2.
constexpr int DriveOfSide(int side) { return 2 * side; }

// One unit a side, its catalogue at sector 0 of the side, named by its
// drive: "0", and "2" where the sides number their sectors apart.
std::vector<DiskUnit> OneUnitEachSide(const SectorReader& sectors);

}  // namespace nelkor
