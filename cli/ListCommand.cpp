#include "ListCommand.h"

#include <nlohmann/json.hpp>

#include "AdfsDirectory.h"
#include "EntryJson.h"
#include "ExitStatus.h"
#include "LoadedDisk.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

void PrintText(const Catalogue& catalogue, char diskType, std::ostream& out) {
    out << '[' << FormatName(diskType) << "] " << catalogue.DiskTitle << '\n';
    for (const CatalogueEntry& entry : catalogue.Listed()) out << DetailLine(entry) << '\n';
}

void PrintJson(const Catalogue& catalogue, const LoadedDisk& disk, std::int32_t sector, std::ostream& out) {
    nlohmann::ordered_json listing{{"format", FormatName(disk.DiskType)}, {"sector", sector}, {"title", catalogue.DiskTitle}};
    if (disk.DiskType == AdfsDisk) listing["parent"] = ParentDirectory(disk.Image, sector);
    listing["entries"] = nlohmann::ordered_json::array();
    for (const CatalogueEntry& entry : catalogue.Listed()) listing["entries"].push_back(EntryJson(entry));
    out << listing.dump(2) << '\n';
}

}  // namespace

int RunList(const ListRequest& request, std::ostream& out, std::ostream& err) {
    const std::optional<LoadedDisk> disk = LoadDisk(request.Image, err);
    if (!disk) return ExitFailure;
    if (request.Directory && disk->DiskType != AdfsDisk) {
        Report(err, request.Image, "--dir lists ADFS directories, and this is a DFS disk");
        return ExitUsage;
    }

    const std::int32_t sector =
        request.Directory ? static_cast<std::int32_t>(*request.Directory) : disk->CurrentDir;
    const Catalogue catalogue = ReadListing(disk->Image, disk->DiskType, sector);

    if (request.Json) {
        PrintJson(catalogue, *disk, sector, out);
    } else {
        PrintText(catalogue, disk->DiskType, out);
    }
    return ExitSuccess;
}

}  // namespace nelkor::cli
