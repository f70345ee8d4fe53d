#include "ListCommand.h"

#include <nlohmann/json.hpp>

#include "EntryJson.h"
#include "ExitStatus.h"
#include "Messages.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

void PrintText(const Disk& disk, const Listing& listing, std::ostream& out) {
    out << '[' << disk.FormatName() << "] " << ShownName(out, listing.Title) << '\n';
    for (const CatalogueEntry& entry : listing.Entries) out << ShownName(out, DetailLine(entry)) << '\n';
}

void PrintJson(const Disk& disk, const Listing& listing, int side, std::uint32_t sector, std::ostream& out) {
    nlohmann::ordered_json json = DiskJson(disk);
    json["drive"] = Disk::DriveOf(side);
    json["sector"] = sector;
    json["title"] = listing.Title;
    if (listing.Parent) json["parent"] = *listing.Parent;
    json["entries"] = nlohmann::ordered_json::array();
    for (const CatalogueEntry& entry : listing.Entries) json["entries"].push_back(EntryJson(entry));
    out << JsonText(json) << '\n';
}

}  // namespace

int RunList(const ListRequest& request, std::ostream& out, std::ostream& err) {
    int status = ExitSuccess;
    const std::optional<LoadedDisk> loaded = LoadDisk(request.Disk, SidesByDefault::First, err, status);
    if (!loaded) return status;
    const Disk& disk = loaded->Read;
    if (request.Directory && !disk.HasDirectories()) {
        Report(err, request.Disk.Image, "--dir lists ADFS directories, and this is a DFS disk");
        return ExitUsage;
    }

    const int side = loaded->Sides.front();
    const std::uint32_t sector = request.Directory.value_or(disk.RootSector());
    const Listing listing = disk.List(side, sector);
    if (request.Json) {
        PrintJson(disk, listing, side, sector, out);
    } else {
        PrintText(disk, listing, out);
    }
    return ExitSuccess;
}

}  // namespace nelkor::cli
