// Copying one entry's bytes out of a disk into a host file.
#pragma once

#include <string>

#include "host/AtomicFile.h"
#include "host/ByteFeed.h"
#include "model/Catalogue.h"
#include "model/Disk.h"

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
// is written; one whose bytes stop arriving from the image file fails as
// SourceFailed; any failure leaves an existing file whole. links says what
// a symbolic link at path means (AtomicFile.h).
SaveResult SaveEntry(const Disk& disk, int side, const CatalogueEntry& entry, const std::string& path,
                     ExistingTarget existing = ExistingTarget::Replace, LinkAtTarget links = LinkAtTarget::Replace);

}  // namespace nelkor
