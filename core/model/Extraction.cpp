/*
 * Joins the disk's reads to the host's atomic file writer through a feed filled one piece at a
 * time.
 */
#include "model/Extraction.h"

namespace nelkor {

ByteFeed EntryFeed(const Disk& disk, int side, const CatalogueEntry& entry) {
    // The feed keeps its own copy of entry but only a reference to disk; an empty string means the
    // piece arrived.
    return {entry.Length, [&disk, side, entry](std::uint64_t offset, std::span<std::uint8_t> piece) {
                const Result<void> read = disk.ReadEntry(side, entry, offset, piece);
                return read ? std::string() : read.Reason();
            }};
}

Result<void> SaveEntry(const Disk& disk, int side, const CatalogueEntry& entry, const std::string& path,
                       ExistingTarget existing, LinkAtTarget links) {
    if (!disk.Holds(side, entry)) return Failure{std::string(PastEndOfImageReason)};
    return WriteFileAtomically(path, EntryFeed(disk, side, entry), existing, links);
}

}  // namespace nelkor
