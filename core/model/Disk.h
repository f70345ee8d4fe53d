// A disk image opened for reading: its bytes, its format, the layout its
// sectors are read in and why, and its sides. Every reading of a disk, by the
// window and the command line alike, goes through this type.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/Catalogue.h"
#include "model/DiskImage.h"
#include "model/DiskSpace.h"
#include "model/LayoutChoice.h"
#include "model/Result.h"
#include "model/SectorMap.h"

namespace nelkor {

struct FormatRules;

// Why an entry's bytes cannot be had when they run past the end of the image.
constexpr std::string_view PastEndOfImageReason = "the entry's data runs past the end of the disk image";

// The bytes of an entry that an image holds: all of them, or those before
// the end of the image when the entry runs past it.
struct HeldBytes {
    std::vector<std::uint8_t> Bytes;
    bool CutShort = false;
};

// How far Disk::Walk goes down: a directory nested deeper than this many
// levels below the root (far beyond any real disk) is listed, not entered,
// so that a chain of directories made to be endless costs nothing more.
constexpr int MaxWalkDepth = 256;
// Why such a directory was not entered.
inline const std::string TooDeepReason =
    "directories nested deeper than " + std::to_string(MaxWalkDepth) + " levels are not entered";

// One entry met by Disk::Walk; its parts live only during the visit.
struct WalkStep {
    // The path parts of the directories the entry lies in, the root's first,
    // each as a path writes it (without trailing spaces, ADFS points and
    // backslashes escaped; the root of a DFS side has none).
    std::span<const std::string> Directories;
    CatalogueEntry Entry;
    int Depth = 0;                // 0 for the entries of the root or of a DFS catalogue
    bool AlreadyEntered = false;  // a directory whose sector was entered before: listed, not entered again
    bool TooDeep = false;         // a directory nested deeper than MaxWalkDepth levels: listed, not entered
    std::string (*WritePathPart)(std::string_view name) = nullptr;  // the format's, for the entry's own part

    // The entry's full path, as extract takes it back: "$.LIBRARY.Fonts" and
    // "$.Games.Hi\.Score" on ADFS, "$.LOADER" on DFS, ":2.$.LOADER" on side 1
    // of a double-sided DFS disk.
    std::string Path() const;
};

// The entry that a path names.
struct FoundEntry {
    CatalogueEntry Entry;
    std::string Path;  // as the disk spells it, written as Find takes it
    int Side = 0;
};

// What a side holds, for a summary of the disk.
struct SideSummary {
    std::string Title;
    DiskSpace Space;
    std::uint64_t Files = 0;
    std::uint64_t Directories = 0;  // entered below the root
};

class Disk {
public:
    // Reads the file at path whole. Its format comes from its content, its
    // layout from layout when given, else from its name (checked against
    // the content where the format allows). The disk, or the host's reason.
    static Result<Disk> Open(const std::string& path, std::optional<Layout> layout = std::nullopt);
    // A disk of a copy of these bytes, as if read from a file of that name.
    static Disk FromBytes(std::span<const std::uint8_t> bytes, std::string_view name = {},
                          std::optional<Layout> layout = std::nullopt);


    DiskFormat Format() const { return format_; }
    std::string_view FormatName() const;
    Layout SectorLayout() const { return layout_.Chosen; }
    const std::string& LayoutReason() const { return layout_.Reason; }
    // The sides the image holds: 2 when interleaved, else 1.
    int Sides() const { return Map().Sides(); }
    // The sides with a catalogue of their own: 2 on a double-sided DFS disk,
    // else 1 (the two sides of an ADFS disk are one run of sectors).
    int SeparateSides() const { return Map().SeparateSides(); }
    // The drive number by which DFS names a side: 0 and 2.
    static int DriveOf(int side) { return 2 * side; }
    // Where reading starts: 0 for the DFS catalogue, 2 for the ADFS root.
    std::uint32_t RootSector() const;
    // Whether the format has directories below the root (ADFS), whose
    // sectors List reads; else one flat catalogue (DFS).
    bool HasDirectories() const;
    const DiskImage& Image() const { return image_; }
    SectorReader Sectors() const { return {image_, Map()}; }

    // The DFS catalogue of side (sector plays no part), or the ADFS
    // directory at sector.
    Listing List(int side, std::uint32_t sector) const;

    // Calls visit for every entry reachable from the root of side, depth
    // first in slot order, the entries of a directory right after the
    // directory's own entry. A directory is entered unless its sector has
    // been entered before (the root's included) or it is nested deeper than
    // MaxWalkDepth levels, so the walk ends whatever the pointers; its memory
    // grows with the depth, its time with the directories entered.
    void Walk(int side, const std::function<void(const WalkStep&)>& visit) const;

    // The entry that path names. ADFS: "$.DIR.FILE", the leading "$."
    // optional, walked down from the root, a point within a name written
    // "\." and a backslash "\\" (EntryPath.h). DFS: the entry's name, such as
    // "$.LOADER". A leading ":N." names the drive (side N / 2); without it
    // the entry is looked for on side. Trailing spaces of names and of the
    // path's parts are ignored; in each directory an exact match wins, else
    // the one entry that matches ignoring case. None or several is a
    // failure that names what there is.
    Result<FoundEntry> Find(std::string_view path, int side = 0) const;

    // Whether all of the entry's Length bytes from its start sector on lie
    // inside the image.
    bool Holds(int side, const CatalogueEntry& entry) const;
    // The entry's Length bytes from its start sector on, read sector by
    // sector; refused when they run past the end of the image.
    Result<std::vector<std::uint8_t>> EntryData(int side, const CatalogueEntry& entry) const;
    // As many of the entry's bytes as the image holds, for showing: those
    // from its start sector on up to the first one past the end of the image.
    HeldBytes HeldData(int side, const CatalogueEntry& entry) const;

    // The title, space records, files and directories of side.
    SideSummary Summary(int side) const;

private:
    Disk(DiskImage image, std::string_view name, std::optional<Layout> layout);
    SectorMap Map() const;
    // The root's path on side: "$", "" (DFS) or ":2" (side 1 of a double-sided DFS disk).
    std::string RootPath(int side) const;

    DiskImage image_;
    DiskFormat format_;
    const FormatRules* rules_;
    LayoutChoice layout_;
};

}  // namespace nelkor
