// The one table of disk formats, and the choice between them: the only
// place where the program tells one format from another. Each format is a
// module of its own (…Format.cpp) that fills one row (DiskFormat.h).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "containers/ByteSource.h"
#include "formats/DiskFormat.h"

namespace nelkor {

// Every row, in the order the choice breaks ties.
std::span<const DiskFormat* const> DiskFormats();

struct ChosenFormat {
    const DiskFormat* Format = nullptr;
    FormatRecognition Why;
    // Whether any format knew the bytes as its own. When none did, the image
    // is read by the old rule all the same, and Why says why none did.
    bool Recognised = false;
};

// The format that scores highest for the bytes, the first in the table among
// equals. When every score is 0, the old rule: ADFS when bytes 0x201 to
// 0x204 are "Hugo", else DFS (which is what the scores give as well).
ChosenFormat ChooseFormat(const ByteSource& bytes);

// Whether the name (in any case) ends as a format's images are named.
bool IsDiskImageName(std::string_view name);

// The name of the file that sits beside an image of this name and tells its
// geometry ("disk.dsc" beside "disk.dat"), where a format has one.
std::optional<std::string> SidecarNameOf(std::string_view imageName);

}  // namespace nelkor
