// Copying one entry's bytes out of a disk into a host file.
#pragma once

#include <string>

#include "host/AtomicFile.h"
#include "model/Catalogue.h"
#include "model/Disk.h"
#include "model/Result.h"

namespace nelkor {

// Writes exactly the entry's Length bytes from its start sector on (on
// side) to the host file at path, unconverted. Looks at nothing but
// StartSector and Length. An entry whose data runs past the end of the
// image is refused and nothing is written; any other failure leaves an
// existing file whole. links says what a symbolic link at path means
// (AtomicFile.h). Done, or why not: the host's reason (EEXIST where the
// target may not be replaced), or PastEndOfImageReason with no error number.
Result<void> SaveEntry(const Disk& disk, int side, const CatalogueEntry& entry, const std::string& path,
                       ExistingTarget existing = ExistingTarget::Replace, LinkAtTarget links = LinkAtTarget::Replace);

}  // namespace nelkor
