// The target that moves through an ADFS disk as a user can: into every
// listed directory, and up from each.
#include <set>
#include <string>
#include <vector>

#include "formats/AdfsDirectory.h"
#include "Checks.h"
#include "model/Disk.h"
#include "text/EntryPath.h"
#include "FuzzTargets.h"

namespace nelkor::fuzz {
namespace {

// More directories than an input of the fuzzer's largest size can list (one
// for each of its 64 sectors, and 47 more from each); the bound keeps every
// run short.
constexpr std::size_t MaxDirectories = 4096;
constexpr std::uint32_t LargestSector = 0xFFFFFF;

Listing ReadDirectory(const Disk& disk, std::uint32_t sector) {
    const Listing listing = disk.List(0, sector);
    RequireListing(listing, MaxEntries, 19);
    Require(listing.Parent && *listing.Parent <= LargestSector, "a parent pointer has 24 bits");
    bool anyHeld = false;  // of its five sectors, which need not lie in order in the image
    for (std::uint32_t i = 0; i < 5; ++i) anyHeld = anyHeld || disk.Sectors().Holds(0, std::uint64_t{sector} + i, 1);
    if (!anyHeld) {
        Require(listing.Entries.empty() && listing.Title.empty() && *listing.Parent == 0,
                "a directory past the end reads as empty");
    }
    return listing;
}

// The sectors reached from the root by entering directories and going up,
// root included, as long as there are at most MaxDirectories; complete
// tells whether all were.
struct Reachable {
    std::set<std::uint32_t> Entered{AdfsRootSector};
    bool Complete = true;
};

Reachable EnterEveryDirectory(const Disk& disk) {
    Reachable reached;
    std::vector<std::uint32_t> toRead{AdfsRootSector};
    while (!toRead.empty()) {
        const std::uint32_t sector = toRead.back();
        toRead.pop_back();
        const Listing listing = ReadDirectory(disk, sector);
        ReadDirectory(disk, *listing.Parent);  // going up, as the window does above the root
        for (const CatalogueEntry& entry : listing.Entries) {
            if (!IsDirectory(entry) || !reached.Entered.insert(entry.StartSector).second) continue;
            if (reached.Entered.size() > MaxDirectories) {
                reached.Complete = false;
                return reached;
            }
            toRead.push_back(entry.StartSector);
        }
    }
    return reached;
}

// The walk enters exactly the reachable directories, each once, and lists
// every entry under its directory's path, depth first.
void RequireAdfsWalk(const Disk& disk, const Reachable& reached) {
    std::set<std::uint32_t> entered{AdfsRootSector};
    std::vector<std::string> openPaths{"$"};
    disk.Walk(0, [&](const WalkStep& step) {
        const auto depth = static_cast<std::size_t>(step.Depth);
        Require(step.Depth >= 0 && depth < openPaths.size() && step.Directories.size() == depth + 1,
                "a step lies in a directory that is open, one path part a level");
        openPaths.resize(depth + 1);
        Require(step.Path() == openPaths[depth] + "." + EntryPathPart(step.Entry.Name),
                "a path is its directory's path, a point and the name as a part of a path");
        const bool directory = IsDirectory(step.Entry);
        Require(directory || !step.AlreadyEntered, "only directories are noted as entered before");
        if (!directory) return;
        const std::uint32_t sector = step.Entry.StartSector;
        Require(step.AlreadyEntered == entered.contains(sector), "a directory is entered unless entered before");
        Require(!reached.Complete || reached.Entered.contains(sector), "the walk enters reachable directories only");
        if (!step.AlreadyEntered) {
            entered.insert(sector);
            openPaths.push_back(step.Path());
        }
    });
    Require(!reached.Complete || entered == reached.Entered, "the walk enters every reachable directory");
}

// On DFS the walk is the catalogue, names as paths.
void RequireDfsWalk(const Disk& disk) {
    const Listing catalogue = disk.List(0, 0);
    std::size_t next = 0;
    disk.Walk(0, [&](const WalkStep& step) {
        Require(next < catalogue.Entries.size(), "the DFS walk lists the catalogue's entries only");
        const CatalogueEntry& entry = catalogue.Entries[next++];
        Require(step.Entry == entry && step.Path() == PathPart(entry.Name) && step.Depth == 0 && !step.AlreadyEntered,
                "the DFS walk lists each entry in slot order under its name");
    });
    Require(next == catalogue.Entries.size(), "the DFS walk lists every entry");
}

}  // namespace

void AdfsWalkTarget(Input bytes) {
    // The input with the root's signature, so that it is ADFS whatever it
    // holds there; read under the layout its last byte chooses.
    std::vector<std::uint8_t> adfs = Padded(bytes, 0x205);
    std::copy_n("Hugo", 4, adfs.begin() + 0x201);
    const Layout layout = !bytes.empty() && bytes.back() % 2 == 1 ? Layout::Interleaved : Layout::Linear;
    const Disk disk = Disk::FromBytes(adfs, {}, layout);
    if (disk.FormatName() != "ADFS") return;  // another format knows these bytes better
    // The walk itself has no bound: its cost grows with the directories it
    // enters, which are at most one for each sector inside the image and the
    // empty ones past the end that those list.
    RequireAdfsWalk(disk, EnterEveryDirectory(disk));

    const Disk asGiven = Disk::FromBytes(bytes);
    if (asGiven.FormatName() == "DFS") RequireDfsWalk(asGiven);
}

}  // namespace nelkor::fuzz
