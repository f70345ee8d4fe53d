/*
 * Hands a disk's entries one by one to a callback, as a flat list for DFS and depth first for
 * ADFS. The ADFS walk keeps a stack of decoded directories, each with the index of its next entry.
 * A directory is reported first and pushed after, so its contents come before its later siblings.
 * The set of start sectors, begun with the root's, keeps looping pointers from running forever.
 */
#include "CatalogueWalk.h"

#include <memory>
#include <unordered_set>
#include <vector>

#include "AdfsDirectory.h"
#include "DfsCatalogue.h"

namespace nelkor {
namespace {

// One directory being listed; an explicit stack keeps deep trees off the call stack.
struct OpenDirectory {
    // Held by pointer, so a growing stack moves one pointer and not 50 entries.
    std::unique_ptr<Catalogue> Listing = std::make_unique<Catalogue>();
    std::string Path;
    std::int32_t Next = 0;
};

}  // namespace

std::string PathPart(const std::string& name) {
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

void WalkCatalogue(const DiskImage& image, char diskType, const std::function<void(const WalkStep&)>& visit) {
    if (diskType != AdfsDisk) {
        Catalogue catalogue;
        ReadDfsCatalogue(image, catalogue);
        for (const CatalogueEntry& entry : catalogue.Listed()) visit({PathPart(entry.Name), entry, 0, false});
        return;
    }

    std::unordered_set<std::int32_t> entered{AdfsRootSector};
    std::vector<OpenDirectory> stack(1);
    stack.back().Path = "$";
    ReadAdfsDirectory(image, AdfsRootSector, *stack.back().Listing);

    while (!stack.empty()) {
        OpenDirectory& top = stack.back();
        if (top.Next >= top.Listing->EntryCount) {
            stack.pop_back();
            continue;
        }
        const CatalogueEntry& entry = top.Listing->Entries[static_cast<std::size_t>(top.Next++)];
        // The root alone on the stack gives depth 0; an entry of $.LIBRARY is listed with two
        // directories open, so depth 1.
        WalkStep step{top.Path, entry, static_cast<int>(stack.size()) - 1, false};
        step.Path.append(".").append(PathPart(entry.Name));
        const bool isDirectory = IsDirectory(entry);
        // insert reports false for a sector already in the set, so a second entry for that sector
        // is marked and not pushed.
        if (isDirectory) step.AlreadyEntered = !entered.insert(EnterDirectory(entry)).second;
        visit(step);
        if (isDirectory && !step.AlreadyEntered) {
            OpenDirectory child;
            child.Path = std::move(step.Path);
            ReadAdfsDirectory(image, EnterDirectory(entry), *child.Listing);
            stack.push_back(std::move(child));  // top is not used after this
        }
    }
}

}  // namespace nelkor
