// nelkor-disk show IMAGE PATH [--as auto|basic|text|hex] [--drive 0|2]
// [--layout L]: one file of a disk shown as a BASIC listing, text or hex.
//
// Standard output holds the view alone. When the kind is left to the
// program (auto), standard error says which one it picked, one line:
// "nelkor-disk: IMAGE: PATH: shown as BASIC" (or text, or hex). A file whose
// data runs past the end of the image is shown as far as the image holds
// it, and a line on standard error says so; the exit status is then 1.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "DiskOptions.h"
#include "views/EntryView.h"

namespace nelkor::cli {

struct ShowRequest {
    DiskOptions Disk;
    std::string Path;            // a drive in it (":2.$.LOADER") wins over --drive
    std::optional<ViewKind> As;  // none: the kind that suits the bytes
};

// The kind that --as names: "basic", "text" or "hex"; none for "auto".
std::optional<ViewKind> ViewKindNamed(std::string_view name);

int RunShow(const ShowRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
