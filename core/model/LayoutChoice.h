// Which layout an image's sectors are read in: asked for, or guessed from
// the file's name by the format's names and, where the format can tell,
// checked against the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "containers/ByteSource.h"
#include "formats/DiskFormat.h"
#include "model/SectorMap.h"

namespace nelkor {

struct LayoutChoice {
    Layout Chosen = Layout::Linear;
    std::string Reason;  // why, as a clause: "the name ends in .dsd"
};

// The requested layout when there is one. Otherwise the name's guess: the
// layout that the format gives the name's extension (in any case), linear
// for every other name. Where the format has a check and the name does not
// rule it out, the guess stands when the disk reads whole under it; else the
// other layout is taken when the disk reads whole under that; else linear.
// An image is never refused for its layout.
LayoutChoice ExplainLayout(const ByteSource& bytes, const DiskFormat& format, TrackShape tracks, std::string_view name,
                           std::optional<Layout> requested);

// The layout that ExplainLayout chooses, without its reason, reading no
// more of the disk than the choice hangs on.
Layout ChooseLayout(const ByteSource& bytes, const DiskFormat& format, TrackShape tracks, std::string_view name,
                    std::optional<Layout> requested);

// "linear" or "interleaved".
std::string_view LayoutName(Layout layout);

}  // namespace nelkor
