// Disk::Walk: every entry reachable from the root, depth first.
#include <unordered_set>
#include <vector>

#include "model/Disk.h"

namespace nelkor {
namespace {

// One directory being listed; an explicit stack keeps deep trees off the call stack.
struct OpenDirectory {
    Listing Read;
    std::size_t Next = 0;
};

}  // namespace

std::string WalkStep::Path() const {
    std::string path;
    for (std::size_t i = 0; i < Directories.size(); ++i) {
        if (i > 0 || !Directories[i].empty()) path.append(Directories[i]).append(".");  // a DFS root has no part
    }
    return path.append(WritePathPart(Entry.Name));
}

void Disk::Walk(int side, const std::function<void(const WalkStep&)>& visit) const {
    std::unordered_set<std::uint32_t> entered{RootSector()};
    std::vector<OpenDirectory> open;
    std::vector<std::string> parts{RootPath(side)};  // one for each directory open
    open.push_back({List(side, RootSector())});

    while (!open.empty()) {
        OpenDirectory& top = open.back();
        if (top.Next >= top.Read.Entries.size()) {
            open.pop_back();
            parts.pop_back();
            continue;
        }
        const CatalogueEntry& entry = top.Read.Entries[top.Next++];
        WalkStep step{parts, entry, static_cast<int>(open.size()) - 1};
        step.WritePathPart = format_->WritePathPart;
        const bool isDirectory = IsDirectory(entry);
        if (isDirectory) {
            step.AlreadyEntered = entered.contains(entry.StartSector);
            step.TooDeep = !step.AlreadyEntered && step.Depth >= MaxWalkDepth;
            if (!step.AlreadyEntered && !step.TooDeep) entered.insert(entry.StartSector);
        }
        visit(step);
        if (isDirectory && !step.AlreadyEntered && !step.TooDeep) {
            parts.push_back(format_->WritePathPart(entry.Name));
            open.push_back({List(side, entry.StartSector)});  // top is not used after this
        }
    }
}

}  // namespace nelkor
