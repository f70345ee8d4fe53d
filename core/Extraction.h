// Copying one entry's bytes out of the image into a host file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "AtomicFile.h"
#include "Catalogue.h"
#include "DiskImage.h"

namespace nelkor {

// Why SaveEntry refuses an entry whose data runs past the end of the image.
constexpr std::string_view PastEndOfImageReason = "the entry's data runs past the end of the disk image";

// Whether the entry's Length bytes from StartSector * 256 on lie inside the image.
bool EntryFitsImage(const DiskImage& image, const CatalogueEntry& entry);

// The entry's bytes inside the image; empty when they do not fit it.
std::span<const std::uint8_t> EntryData(const DiskImage& image, const CatalogueEntry& entry);

// Writes exactly the entry's Length bytes from image byte StartSector * 256
// on to the host file at path, unconverted. Looks at nothing but StartSector
// and Length. An entry whose data runs past the end of the image is refused
// and nothing is written; any other failure leaves an existing file whole.
// links says what a symbolic link at path means (AtomicFile.h).
SaveResult SaveEntry(const DiskImage& image, const CatalogueEntry& entry, const std::string& path,
                     ExistingTarget existing = ExistingTarget::Replace, LinkAtTarget links = LinkAtTarget::Replace);

}  // namespace nelkor
