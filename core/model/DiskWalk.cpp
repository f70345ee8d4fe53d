// Disk::Walk: every entry reachable from the root, depth first.
#include <algorithm>
#include <cstdint>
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

// The directory sectors entered: a bit for each sector the image holds, and
// a set for the pointers beyond it, so that the memory of a walk of a dense
// disk stays an eighth of a byte a sector. The bits reach no further than a
// 24-bit pointer does, whatever the image's size.
class EnteredSectors {
public:
    explicit EnteredSectors(std::uint64_t imageSectors)
        : held_((std::min<std::uint64_t>(imageSectors, std::uint64_t{1} << 24) + 63) / 64) {}

    bool Contains(std::uint32_t sector) const {
        if (sector / 64 < held_.size()) return (held_[sector / 64] >> (sector % 64)) & 1;
        return beyond_.contains(sector);
    }
    void Insert(std::uint32_t sector) {
        if (sector / 64 < held_.size()) {
            held_[sector / 64] |= std::uint64_t{1} << (sector % 64);
        } else {
            beyond_.insert(sector);
        }
    }

private:
    std::vector<std::uint64_t> held_;
    std::unordered_set<std::uint32_t> beyond_;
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
    EnteredSectors entered(Bytes().Size() / SectorSize + 1);
    entered.Insert(RootSector());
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
            step.AlreadyEntered = entered.Contains(entry.StartSector);
            step.TooDeep = !step.AlreadyEntered && step.Depth >= MaxWalkDepth;
            if (!step.AlreadyEntered && !step.TooDeep) entered.Insert(entry.StartSector);
        }
        visit(step);
        if (isDirectory && !step.AlreadyEntered && !step.TooDeep) {
            parts.push_back(format_->WritePathPart(entry.Name));
            open.push_back({List(side, entry.StartSector)});  // top is not used after this
        }
    }
}

}  // namespace nelkor
