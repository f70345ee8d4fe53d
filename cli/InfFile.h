// The NAME.inf file that extract-all --inf writes beside each file: the
// entry's line in the form of InfLine.h. The name is the entry's with its
// trailing spaces removed; DFS addresses of the I/O processor are written
// sign-extended (00FF1900 as FFFF1900), ADFS addresses as they stand, as
// the disk's format says; ACCESS is made of the entry's attribute letters;
// the length is the entry's, the CRC that of its bytes in the image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Catalogue.h"
#include "model/Disk.h"

namespace nelkor::cli {

constexpr std::string_view InfSuffix = ".inf";

// The file's whole text, ended by a line feed, for an entry of a disk of
// this format whose bytes have this CRC (Crc16.h).
std::string InfLine(const DiskFormat& format, const CatalogueEntry& entry, std::uint16_t crc);

}  // namespace nelkor::cli
