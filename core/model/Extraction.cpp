#include "model/Extraction.h"

namespace nelkor {

Result<void> SaveEntry(const Disk& disk, int side, const CatalogueEntry& entry, const std::string& path,
                       ExistingTarget existing, LinkAtTarget links) {
    const Result<std::vector<std::uint8_t>> data = disk.EntryData(side, entry);
    if (!data) return data.Why();
    return WriteFileAtomically(path, *data, existing, links);
}

}  // namespace nelkor
