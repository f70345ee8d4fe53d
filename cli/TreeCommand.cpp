#include "TreeCommand.h"

#include <nlohmann/json.hpp>

#include "CatalogueWalk.h"
#include "EntryJson.h"
#include "ExitStatus.h"
#include "LoadedDisk.h"

namespace nelkor::cli {

void PrintTree(const DiskImage& image, char diskType, std::ostream& out) {
    WalkCatalogue(image, diskType, [&](const WalkStep& step) {
        CatalogueEntry shown = step.Entry;
        shown.Name = step.Path;
        out << DetailLine(shown);
        if (step.AlreadyEntered) out << "  " << AlreadyListedNote;
        out << '\n';
    });
}

void PrintTreeJson(const DiskImage& image, char diskType, std::ostream& out) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    WalkCatalogue(image, diskType, [&](const WalkStep& step) {
        nlohmann::ordered_json entry{
            {"path", step.Path}, {"depth", step.Depth}, {"already_listed", step.AlreadyEntered}};
        entry.update(EntryJson(step.Entry));
        entries.push_back(std::move(entry));
    });
    const nlohmann::ordered_json tree{
        {"format", FormatName(diskType)}, {"title", ReadListing(image, diskType, AdfsRootSector).DiskTitle}, {"entries", std::move(entries)}};
    out << tree.dump(2) << '\n';
}

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err) {
    const std::optional<LoadedDisk> disk = LoadDisk(request.Image, err);
    if (!disk) return ExitFailure;
    if (request.Json) {
        PrintTreeJson(disk->Image, disk->DiskType, out);
    } else {
        PrintTree(disk->Image, disk->DiskType, out);
    }
    return ExitSuccess;
}

}  // namespace nelkor::cli
