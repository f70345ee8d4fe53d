// Copying one entry's bytes out of a disk into a host file.
#pragma once

#include <string>

#include "host/AtomicFile.h"
#include "host/ByteFeed.h"
#include "model/Catalogue.h"
#include "model/Disk.h"
#include "model/Result.h"

namespace nelkor {

// The entry's Length bytes from its start sector on (on side), read from
// the disk piece by piece as they are written. The disk must outlive it,
// and should hold the entry (Disk::Holds): a piece that does not arrive
// from the image fails the feed.
ByteFeed EntryFeed(const Disk& disk, int side, const CatalogueEntry& entry);

// Writes exactly the entry's Length bytes from its start sector on (on
// side) to the host file at path, unconverted, in pieces, so that the
// entry is never held whole. Looks at nothing but StartSector and Length.
// An entry whose data runs past the end of the image is refused and nothing
// is written; any other failure leaves an existing file whole. links says
// what a symbolic link at path means (AtomicFile.h). Done, or why not: the
// host's reason (EEXIST where the target may not be replaced), or with no
// error number PastEndOfImageReason, or why the entry's bytes stopped
// arriving from the image's file.
Result<void> SaveEntry(const Disk& disk, int side, const CatalogueEntry& entry, const std::string& path,
                       ExistingTarget existing = ExistingTarget::Replace, LinkAtTarget links = LinkAtTarget::Replace);

}  // namespace nelkor
