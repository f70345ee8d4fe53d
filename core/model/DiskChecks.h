// What does not add up on a disk, as read: the checks that info reports.
// Nothing here changes how the disk is read or listed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/DiskFormat.h"
#include "model/Disk.h"

namespace nelkor {

// One sentence each, in the order found: a sector count larger than the
// image holds (or than a sidecar's geometry gives), files that lie beyond
// the disk's sector count or past the end of the image, files whose sectors
// overlap, directories that do not carry their marks. At most MostTrouble
// of them, then how many more.
std::vector<std::string> DiskTrouble(const Disk& disk, int side,
                                     const std::optional<RecordedGeometry>& geometry = std::nullopt);

constexpr std::size_t MostTrouble = 20;

}  // namespace nelkor
