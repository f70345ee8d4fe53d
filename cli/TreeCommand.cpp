#include "TreeCommand.h"

#include <nlohmann/json.hpp>

#include "EntryJson.h"

namespace nelkor::cli {

void PrintTree(const Disk& disk, const std::vector<int>& sides, std::ostream& out) {
    for (const int side : sides) {
        disk.Walk(side, [&](const WalkStep& step) {
            CatalogueEntry shown = step.Entry;
            shown.Name = step.Path();
            out << DetailLine(shown);
            if (step.AlreadyEntered) out << "  " << AlreadyListedNote;
            out << '\n';
        });
    }
}

void PrintTreeJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out) {
    nlohmann::ordered_json tree = DiskJson(disk);
    nlohmann::ordered_json drives = nlohmann::ordered_json::array();
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const int side : sides) {
        drives.push_back(Disk::DriveOf(side));
        disk.Walk(side, [&](const WalkStep& step) {
            nlohmann::ordered_json entry{{"drive", Disk::DriveOf(side)},
                                         {"path", step.Path()},
                                         {"depth", step.Depth},
                                         {"already_listed", step.AlreadyEntered}};
            entry.update(EntryJson(step.Entry));
            entries.push_back(std::move(entry));
        });
    }
    tree["drives"] = std::move(drives);
    tree["title"] = disk.List(sides.front(), disk.RootSector()).Title;
    tree["entries"] = std::move(entries);
    out << tree.dump(2) << '\n';
}

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err) {
    return PrintDisk(request.Disk, SidesByDefault::Every, request.Json ? PrintTreeJson : PrintTree, out, err);
}

}  // namespace nelkor::cli
