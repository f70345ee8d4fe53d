// The NAME.inf file that extract-all --inf writes beside each file: the
// entry's line in the form of InfLine.h. The name is the entry's with its
// trailing spaces removed; DFS addresses of the I/O processor are written
// sign-extended (00FF1900 as FFFF1900), ADFS addresses as they stand; ACCESS
// is made of the entry's attribute letters; the length and CRC are those of
// the entry's bytes in the image.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/Catalogue.h"
#include "model/Disk.h"

namespace nelkor::cli {

constexpr std::string_view InfSuffix = ".inf";

// The file's whole text, ended by a line feed, for an entry of a disk of
// this format whose bytes are data.
std::string InfLine(DiskFormat format, const CatalogueEntry& entry, std::span<const std::uint8_t> data);

}  // namespace nelkor::cli
