/*
 * Gathers sentences about what does not add up in one catalogue of a disk. DiskTrouble first
 * compares the recorded sector count with what the image and the geometry give, then walks the
 * entries once, checking each and keeping the sector range of every file that has bytes. After the
 * walk those ranges are sorted by start and swept for overlaps. All sentences pass through one
 * Findings, which limits how many are kept.
 */
#include "model/DiskChecks.h"

#include <algorithm>

#include "text/Quantities.h"

namespace nelkor {
namespace {

// A file's sectors, counted from its catalogue's numbering.
struct Extent {
    std::string Path;
    std::uint64_t First = 0;
    std::uint64_t End = 0;  // one past its last sector
};

// Keeps the first MostTrouble sentences and counts the rest: 23 added under a limit of 20 come out
// as 20 sentences and "and 3 more".
class Findings {
public:
    void Add(std::string sentence) {
        if (sentences_.size() < MostTrouble) {
            sentences_.push_back(std::move(sentence));
        } else {
            ++more_;
        }
    }
    // Moves the list out, so it is called once, after the last Add.
    std::vector<std::string> Done() {
        if (more_ > 0) sentences_.push_back("and " + Grouped(more_) + " more");
        return std::move(sentences_);
    }

private:
    std::vector<std::string> sentences_;
    std::uint64_t more_ = 0;
};

// The end is one past the last sector and must be greater than first: 5 and 6 give "sector 5", 5
// and 8 give "sectors 5 to 7".
std::string SectorRun(std::uint64_t first, std::uint64_t end) {
    return end - first == 1 ? "sector " + Grouped(first) : "sectors " + Grouped(first) + " to " + Grouped(end - 1);
}

}  // namespace

std::vector<std::string> DiskTrouble(const Disk& disk, int side, const std::optional<RecordedGeometry>& geometry) {
    Findings findings;
    const SideSummary summary = disk.Summary(side);
    const std::uint64_t sectors = summary.Space.SectorCount;
    const DiskUnit& unit = disk.Units()[static_cast<std::size_t>(side)];
    // The division drops a remainder, so a sector held only in part does not count as held.
    const std::uint64_t held =
        disk.Sectors().HeldLength(unit.Side, unit.Origin, sectors * SectorSize) / SectorSize;
    if (held < sectors) {
        findings.Add("the disk records " + Counted(sectors, "sector") + ", and the image holds " + Grouped(held) +
                     " of them");
    }
    if (geometry && geometry->Sectors < sectors) {
        findings.Add("the disk records " + Counted(sectors, "sector") + ", more than the " + Grouped(geometry->Sectors) +
                     " of its geometry");
    }

    std::vector<Extent> extents;
    const DiskFormat& format = disk.Format();
    disk.Walk(side, [&](const WalkStep& step) {
        const CatalogueEntry& entry = step.Entry;
        if (IsDirectory(entry)) {
            // A directory met again is passed over, so its marks are reported once; the root has
            // no entry of its own and is checked after the walk.
            if (format.DirectoryMarked && !step.AlreadyEntered && !step.TooDeep &&
                !format.DirectoryMarked(disk.Sectors(), entry.StartSector)) {
                findings.Add("the directory " + step.Path() + " at sector " + Grouped(entry.StartSector) +
                             " does not carry its marks at both ends");
            }
            return;
        }
        if (entry.Length == 0) return;
        // The length is rounded up to whole sectors: 257 bytes from sector 10 take (257 + 255) /
        // 256 = 2, so End is 12.
        Extent extent{step.Path(), entry.StartSector, entry.StartSector + (std::uint64_t{entry.Length} + SectorSize - 1) / SectorSize};
        if (!disk.Holds(side, entry)) {
            findings.Add(extent.Path + " runs past the end of the image");
        } else if (sectors != 0 && extent.End > sectors) {
            findings.Add(extent.Path + " lies beyond the disk's " + Counted(sectors, "sector") + " (" +
                         SectorRun(extent.First, extent.End) + ")");
        }
        extents.push_back(std::move(extent));
    });
    if (format.DirectoryMarked && !format.DirectoryMarked(disk.Sectors(), disk.RootSector())) {
        findings.Add("the root directory does not carry its marks at both ends");
    }

    std::stable_sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.First < b.First; });
    // Comparing only neighbours would miss overlaps: with ranges 0-10, 2-4 and 6-8, the third
    // clears the second but still lies in the first, which stays the furthest reaching. The
    // pointer holds because extents no longer changes.
    const Extent* reaching = nullptr;  // of those before, the one that reaches furthest
    for (const Extent& extent : extents) {
        if (reaching && extent.First < reaching->End) {
            findings.Add(reaching->Path + " and " + extent.Path + " share " +
                         SectorRun(extent.First, std::min(extent.End, reaching->End)));
        }
        if (!reaching || extent.End > reaching->End) reaching = &extent;
    }
    return findings.Done();
}

}  // namespace nelkor
