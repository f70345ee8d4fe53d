#include "model/Extraction.h"

namespace nelkor {

SaveResult SaveEntry(const Disk& disk, int side, const CatalogueEntry& entry, const std::string& path,
                     ExistingTarget existing, LinkAtTarget links) {
    const Result<std::vector<std::uint8_t>> data = disk.EntryData(side, entry);
    if (!data) return {SaveResult::Status::PastEndOfImage, data.Reason()};
    return WriteFileAtomically(path, *data, existing, links);
}

}  // namespace nelkor
