/*
 * Wraps opening an image and reading a catalogue, telling the two disk types apart by a single
 * character.
 */
#include "LoadedDisk.h"

#include "AdfsDirectory.h"
#include "DfsCatalogue.h"
#include "Messages.h"

namespace nelkor::cli {

std::optional<LoadedDisk> LoadDisk(const std::string& path, std::ostream& err) {
    LoadedDisk disk;
    std::string whyFailed;
    // OpenDisk fills the fields in place; on failure the partly filled disk is dropped with the
    // return.
    if (!OpenDisk(path, disk.Image, disk.DiskType, disk.CurrentDir, &whyFailed)) {
        Report(err, path, whyFailed);
        return std::nullopt;
    }
    return disk;
}

Catalogue ReadListing(const DiskImage& image, char diskType, std::int32_t sector) {
    Catalogue listing;
    // Any type other than AdfsDisk is read as DFS, where sector has no part.
    if (diskType == AdfsDisk) {
        ReadAdfsDirectory(image, sector, listing);
    } else {
        ReadDfsCatalogue(image, listing);
    }
    return listing;
}

std::string_view FormatName(char diskType) { return diskType == AdfsDisk ? "ADFS" : "DFS"; }

}  // namespace nelkor::cli
