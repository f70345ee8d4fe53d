// A disk image opened for reading: its bytes (read where they are asked
// for), its format and why, the layout its sectors are read in and why, and
// its catalogues: a side each, or the volumes of each side. Every reading of
// a disk, by the window and the command line alike, goes through this type.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteSource.h"
#include "formats/DiskFormat.h"
#include "model/Catalogue.h"
#include "model/DiskSpace.h"
#include "model/LayoutChoice.h"
#include "model/Result.h"
#include "model/SectorMap.h"

namespace nelkor {

// Why an entry's bytes cannot be had when they run past the end of the image.
constexpr std::string_view PastEndOfImageReason = "the entry's data runs past the end of the disk image";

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
    int Side = 0;      // the catalogue it is in: a number of Units()
};

// What a catalogue holds, for a summary of the disk.
struct SideSummary {
    std::string Title;
    DiskSpace Space;
    std::uint64_t Files = 0;
    std::uint64_t Directories = 0;  // entered below the root
};

// Where an image's layout is fixed by what holds it (a recording decoded
// side by side), and the tracks it was laid out in.
struct FixedLayout {
    Layout Chosen = Layout::Linear;
    std::uint32_t SectorsPerTrack = 0;
    std::string Reason;
};

class Disk {
public:
    // Opens the file at path, reading it where it is asked for. Its format
    // comes from its content, its layout from layout when given, else from
    // its name (checked against the content where the format allows). The
    // disk, or the host's reason.
    static Result<Disk> Open(const std::string& path, std::optional<Layout> layout = std::nullopt);
    // A disk of these bytes, as if read from a file of that name.
    static Disk Read(SharedBytes bytes, std::string_view name, std::optional<Layout> layout = std::nullopt,
                     const std::optional<FixedLayout>& fixed = std::nullopt);
    // A disk of a copy of these bytes, as if read from a file of that name.
    static Disk FromBytes(std::span<const std::uint8_t> bytes, std::string_view name = {},
                          std::optional<Layout> layout = std::nullopt);

    const DiskFormat& Format() const { return *format_; }
    std::string_view FormatName() const { return format_->Name; }
    // How the format was known, and whether any format knew the bytes as
    // its own (else they are read by the old rule, as DFS or ADFS).
    const FormatRecognition& HowRecognised() const { return recognition_; }
    bool Recognised() const { return recognised_; }
    Layout SectorLayout() const { return layout_; }
    // Why the layout was chosen, worked out when asked: the check of every
    // directory that it may need is left out of opening the disk.
    std::string LayoutReason() const;
    // The sides the image holds: 2 when interleaved, else 1.
    int Sides() const { return Map().Sides(); }
    // The sides with catalogues of their own: 2 on a double-sided DFS disk,
    // else 1 (the two sides of an ADFS disk are one run of sectors).
    int SeparateSides() const { return Map().SeparateSides(); }
    // The catalogues: one a separate side, or each volume of each side.
    // Every "side" below is a number of this list.
    const std::vector<DiskUnit>& Units() const { return units_; }
    // The drive of the catalogue's side: 0 or 2.
    int DriveOf(int side) const { return DriveOfSide(units_[static_cast<std::size_t>(side)].Side); }
    // Where reading starts: 0 for the DFS catalogue, 2 for the ADFS root.
    std::uint32_t RootSector() const { return format_->RootSector; }
    // Whether the format has directories below the root (ADFS), whose
    // sectors List reads; else one flat catalogue (DFS).
    bool HasDirectories() const { return format_->HasDirectories; }
    const ByteSource& Bytes() const { return *bytes_; }
    SectorReader Sectors() const { return {*bytes_, Map()}; }

    // The catalogue of side (sector plays no part), or the directory at
    // sector.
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
    // "$.LOADER". A leading ":N." names the drive (":2."), or ":NV." a
    // volume of it (":0B."); without it the entry is looked for on side.
    // Trailing spaces of names and of the path's parts are ignored; in each
    // directory an exact match wins, else the one entry that matches
    // ignoring case. None or several is a failure that names what there is.
    Result<FoundEntry> Find(std::string_view path, int side = 0) const;
    // The catalogue that name names ("2", "0B"), or why there is none.
    Result<int> UnitNamed(std::string_view name) const;

    // Whether all of the entry's Length bytes from its start sector on lie
    // inside the image.
    bool Holds(int side, const CatalogueEntry& entry) const;
    // The entry's bytes from offset on, as many as out holds; refused when
    // they do not all arrive from the image (its file cut short or failing
    // while open). For an entry that Holds, in pieces as large as suits.
    Result<void> ReadEntry(int side, const CatalogueEntry& entry, std::uint64_t offset, std::span<std::uint8_t> out) const;
    // The entry's Length bytes from its start sector on, read sector by
    // sector; refused when they run past the end of the image, or do not
    // arrive.
    Result<std::vector<std::uint8_t>> EntryData(int side, const CatalogueEntry& entry) const;

    // The title, space records, files and directories of side.
    SideSummary Summary(int side) const;

private:
    Disk(SharedBytes bytes, std::string_view name, std::optional<Layout> layout, const std::optional<FixedLayout>& fixed);
    SectorMap Map() const { return SectorMap(layout_, tracks_); }
    const DiskUnit& Unit(int side) const { return units_[static_cast<std::size_t>(side)]; }
    // The root's path on side: "$", "" (DFS) or ":2" (side 1 of a double-sided DFS disk).
    std::string RootPath(int side) const;

    SharedBytes bytes_;
    std::string name_;                  // the name the layout was guessed from
    std::optional<Layout> requested_;  // the layout asked for, if any
    const DiskFormat* format_;
    FormatRecognition recognition_;
    bool recognised_ = false;
    TrackShape tracks_;
    Layout layout_ = Layout::Linear;
    std::optional<std::string> fixedLayoutReason_;  // a recording's, which lays out its own sectors
    std::vector<DiskUnit> units_;
};

}  // namespace nelkor
