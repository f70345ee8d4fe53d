// Which layout an image's sectors are read in: asked for, or guessed from
// the file's name and, where the format can tell, checked against the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/DiskImage.h"
#include "model/SectorMap.h"

namespace nelkor {

struct LayoutChoice {
    Layout Chosen = Layout::Linear;
    std::string Reason;  // why, as a clause: "the name ends in .dsd"
};

// Whether a disk's directories read whole through sectors: for a format
// whose directories carry marks that tell.
using LayoutCheck = bool (*)(const SectorReader& sectors);

// The requested layout when there is one. Otherwise the name's guess:
// interleaved for a name ending in .dsd or .adl (in any case), linear for
// every other. With a check, the guess stands when the disk reads whole
// under it; else the other layout is taken when the disk reads whole under
// that; else linear. An image is never refused for its layout.
LayoutChoice ChooseLayout(const DiskImage& image, TrackShape tracks, std::string_view name,
                          std::optional<Layout> requested, LayoutCheck check);

// "linear" or "interleaved".
std::string_view LayoutName(Layout layout);

}  // namespace nelkor
