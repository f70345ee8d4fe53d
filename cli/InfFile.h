// The NAME.inf file that extract-all --inf writes beside each file: the
// entry's line in the form of InfLine.h. The name is the entry's with its
// trailing spaces removed; DFS addresses of the I/O processor are written
// sign-extended (00FF1900 as FFFF1900), ADFS addresses as they stand; ACCESS
// is made of the entry's attribute letters; the length and CRC are those of
// the entry's bytes in the image.
#pragma once

#include <string>
#include <string_view>

#include "Catalogue.h"
#include "Disk.h"

namespace nelkor::cli {

constexpr std::string_view InfSuffix = ".inf";

// The file's whole text, ended by a line feed. The entry's data must lie
// inside the image (as for a save); bytes past its end count for nothing.
std::string InfLine(const Disk& disk, int side, const CatalogueEntry& entry);

}  // namespace nelkor::cli
