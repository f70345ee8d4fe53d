/*
 * Finds an entry's bytes as a view into the image and saves them to a host file, with one bounds
 * test behind both.
 */
#include "Extraction.h"

namespace nelkor {

bool EntryFitsImage(const DiskImage& image, const CatalogueEntry& entry) {
    return image.Held() && image.Contains(SectorPosition(entry.StartSector), entry.Length);
}

std::span<const std::uint8_t> EntryData(const DiskImage& image, const CatalogueEntry& entry) {
    if (!EntryFitsImage(image, entry)) return {};
    return image.Bytes().subspan(static_cast<std::size_t>(SectorPosition(entry.StartSector)), entry.Length);
}

SaveResult SaveEntry(const DiskImage& image, const CatalogueEntry& entry, const std::string& path,
                     ExistingTarget existing, LinkAtTarget links) {
    // Tested here as well because EntryData returns an empty span both for a misfit and for a zero
    // Length; without this a misfit would be saved as an empty file.
    if (!EntryFitsImage(image, entry)) {
        return {SaveResult::Status::PastEndOfImage, std::string(PastEndOfImageReason)};
    }
    return WriteFileAtomically(path, EntryData(image, entry), existing, links);
}

}  // namespace nelkor
