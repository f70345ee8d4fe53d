// The target that moves through an ADFS disk as a user can: into every
// listed directory, and up from each.
#include <set>
#include <string>
#include <vector>

#include "AdfsDirectory.h"
#include "CatalogueWalk.h"
#include "Checks.h"
#include "DfsCatalogue.h"
#include "FuzzTargets.h"

namespace nelkor::fuzz {
namespace {

// More directories than an input of the fuzzer's largest size can list (one
// for each of its 64 sectors, and 47 more from each); the bound keeps every
// run short.
constexpr std::size_t MaxDirectories = 4096;
constexpr std::int32_t LargestSector = 0xFFFFFF;

Catalogue ReadDirectory(const DiskImage& image, std::int32_t sector) {
    Catalogue catalogue;
    ReadAdfsDirectory(image, sector, catalogue);
    RequireListing(catalogue, MaxEntries, 19);
    if (SectorPosition(static_cast<std::uint32_t>(sector)) >= image.Size()) {
        Require(catalogue.EntryCount == 0 && catalogue.DiskTitle.empty(), "a directory past the end reads as empty");
    }
    return catalogue;
}

// Going up from sector, as the window does while up is offered there.
void GoUp(const DiskImage& image, std::int32_t sector) {
    Require(UpAllowed(AdfsDisk, sector) == (sector > AdfsRootSector), "up is offered above the root only");
    const std::int32_t parent = ParentDirectory(image, sector);
    Require(parent >= 0 && parent <= LargestSector, "a parent pointer has 24 bits");
    ReadDirectory(image, parent);
}

// The sectors reached from the root by entering directories, root included,
// as long as there are at most MaxDirectories; complete tells whether all were.
struct Reachable {
    std::set<std::int32_t> Sectors{AdfsRootSector};
    bool Complete = true;
};

Reachable EnterEveryDirectory(const DiskImage& image) {
    Reachable reached;
    std::vector<std::int32_t> toRead{AdfsRootSector};
    while (!toRead.empty()) {
        const std::int32_t sector = toRead.back();
        toRead.pop_back();
        const Catalogue catalogue = ReadDirectory(image, sector);
        GoUp(image, sector);
        for (const CatalogueEntry& entry : catalogue.Listed()) {
            if (!IsDirectory(entry)) continue;
            const std::int32_t next = EnterDirectory(entry);
            Require(next >= 0 && static_cast<std::uint32_t>(next) == entry.StartSector,
                    "entering goes to the entry's start sector");
            if (!reached.Sectors.insert(next).second) continue;
            if (reached.Sectors.size() > MaxDirectories) {
                reached.Complete = false;
                return reached;
            }
            toRead.push_back(next);
        }
    }
    return reached;
}

// The walk enters exactly the reachable directories, each once, and lists
// every entry under its directory's path, depth first.
void RequireAdfsWalk(const DiskImage& image, const Reachable& reached) {
    std::set<std::int32_t> entered{AdfsRootSector};
    std::vector<std::string> openPaths{"$"};
    WalkCatalogue(image, AdfsDisk, [&](const WalkStep& step) {
        const auto depth = static_cast<std::size_t>(step.Depth);
        Require(step.Depth >= 0 && depth < openPaths.size(), "a step lies in a directory that is open");
        openPaths.resize(depth + 1);
        Require(step.Path == openPaths[depth] + "." + PathPart(step.Entry.Name),
                "a path is its directory's path, a point and the name without trailing spaces");
        const bool directory = IsDirectory(step.Entry);
        Require(directory || !step.AlreadyEntered, "only directories are noted as entered before");
        if (!directory) return;
        const std::int32_t sector = EnterDirectory(step.Entry);
        Require(step.AlreadyEntered == entered.contains(sector), "a directory is entered unless entered before");
        Require(!reached.Complete || reached.Sectors.contains(sector), "the walk enters reachable directories only");
        if (!step.AlreadyEntered) {
            entered.insert(sector);
            openPaths.push_back(step.Path);
        }
    });
    Require(!reached.Complete || entered == reached.Sectors, "the walk enters every reachable directory");
}

// On DFS the walk is the catalogue, names as paths.
void RequireDfsWalk(const DiskImage& image) {
    Catalogue catalogue;
    ReadDfsCatalogue(image, catalogue);
    std::size_t next = 0;
    WalkCatalogue(image, DfsDisk, [&](const WalkStep& step) {
        Require(next < catalogue.Listed().size(), "the DFS walk lists the catalogue's entries only");
        const CatalogueEntry& entry = catalogue.Listed()[next++];
        Require(step.Entry == entry && step.Path == PathPart(entry.Name) && step.Depth == 0 && !step.AlreadyEntered,
                "the DFS walk lists each entry in slot order under its name");
    });
    Require(next == catalogue.Listed().size(), "the DFS walk lists every entry");
}

}  // namespace

void AdfsWalkTarget(Input bytes) {
    const DiskImage image = DiskImage::FromBytes(bytes);
    const Reachable reached = EnterEveryDirectory(image);
    // The walk itself has no bound: its cost grows with the directories it
    // enters, which are at most one for each sector inside the image and the
    // empty ones past the end that those list.
    RequireAdfsWalk(image, reached);
    RequireDfsWalk(image);
}

}  // namespace nelkor::fuzz
