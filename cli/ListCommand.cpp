/*
 * Lists one directory or catalogue of one side of a disk. RunOnOneDisk loads the disk and hands it
 * to the callback, which turns down an unsuitable --dir, gives warnings, reads the listing and
 * passes it to the text or JSON printer. Both printers work from the same Listing, so they show
 * the same entries in the same order.
 */
#include "ListCommand.h"

#include <nlohmann/json.hpp>

#include "DiskCommand.h"
#include "EntryJson.h"
#include "ExitStatus.h"
#include "Messages.h"
#include "TerminalText.h"

namespace nelkor::cli {
namespace {

void PrintText(const Disk& disk, const Listing& listing, std::ostream& out) {
    out << '[' << disk.FormatName() << "] " << ShownName(out, listing.Title) << '\n';
    // The whole line goes through ShownName, since the entry's name within it comes from the disk.
    for (const CatalogueEntry& entry : listing.Entries) out << ShownName(out, DetailLine(entry)) << '\n';
}

void PrintJson(const LoadedDisk& loaded, const Listing& listing, int side, std::uint32_t sector, std::ostream& out) {
    const Disk& disk = loaded.Read();
    nlohmann::ordered_json json = DiskJson(disk);
    if (!loaded.Names.empty()) json["disk"] = loaded.Named("");
    json["drive"] = disk.DriveOf(side);
    if (disk.Format().UnitsListedApart) json["volume"] = disk.Units()[static_cast<std::size_t>(side)].Name;
    json["sector"] = sector;
    json["title"] = listing.Title;
    // The field is absent, not null, for a listing that has no parent.
    if (listing.Parent) json["parent"] = *listing.Parent;
    // Made before the loop so that a listing with no entries still has an empty array.
    json["entries"] = nlohmann::ordered_json::array();
    for (const CatalogueEntry& entry : listing.Entries) json["entries"].push_back(EntryJson(entry));
    out << JsonText(json) << '\n';
}

}  // namespace

int RunList(const ListRequest& request, std::ostream& out, std::ostream& err) {
    const std::string& image = request.Disk.Image;
    return RunOnOneDisk(
        request.Disk, SidesByDefault::First, ListDisksWhen::SeveralOrVolumes, request.Json, out, err,
        [&](const LoadedDisk& loaded) {
            const Disk& disk = loaded.Read();
            // Checked before any warning or output, so a wrong option gives one message and the
            // usage status.
            if (request.Directory && !disk.HasDirectories()) {
                return Refuse(err, image,
                              "--dir lists ADFS directories, and this is a " + std::string(disk.FormatName()) + " disk",
                              ExitUsage);
            }
            WarnAbout(err, image, loaded.Opened, Describes::Yes);
            // One side is listed even if more were chosen; front() needs Sides to hold at least
            // one.
            const int side = loaded.Sides.front();
            // The JSON output repeats this sector, so a caller who gave no --dir learns where the
            // root is.
            const std::uint32_t sector = request.Directory.value_or(disk.RootSector());
            const Listing listing = disk.List(side, sector);
            if (request.Json) {
                PrintJson(loaded, listing, side, sector, out);
            } else {
                PrintText(disk, listing, out);
            }
            return ExitSuccess;
        });
}

}  // namespace nelkor::cli
