// nelkor-disk tree IMAGE [--drive 0|2] [--layout L] [--json]: every entry
// reachable from the root, depth first, in slot order; on a double-sided DFS
// disk both drives, unless --drive names one.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "DiskOptions.h"

namespace nelkor::cli {

// Marks a directory whose sector was entered before: listed, not entered again.
constexpr std::string_view AlreadyListedNote = "(already listed)";

// One line an entry, side after side: the DetailLine of the entry with its
// full path in place of its name ("$.LIBRARY.Fonts"; on DFS the name,
// ":2.$.LOADER" on a double-sided disk), and for a directory already
// entered two spaces and AlreadyListedNote.
void PrintTree(const Disk& disk, const std::vector<int>& sides, std::ostream& out);

// One JSON object: {"format", "layout", "drives" (those walked), "title" (of
// the first one's root), "entries": [{"drive", "path", "depth",
// "already_listed", and the entry's fields}]}.
void PrintTreeJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out);

struct TreeRequest {
    DiskOptions Disk;
    bool Json = false;
};

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
