// nelkor-disk tree IMAGE [--drive 0|2] [--layout L] [--json]: every entry
// reachable from the root, depth first, in slot order; on a double-sided DFS
// disk both drives, unless --drive names one.
#pragma once

#include <functional>
#include <string>
#include <ostream>
#include <string_view>
#include <vector>

#include "DiskOptions.h"

namespace nelkor::cli {

// Marks a directory whose sector was entered before: listed, not entered again.
constexpr std::string_view AlreadyListedNote = "(already listed)";

// Told of each directory that the walk listed but did not enter, since it
// is nested deeper than MaxWalkDepth levels.
using TooDeepNotice = std::function<void(const WalkStep& step)>;

// One line an entry, side after side: the DetailLine of the entry with its
// full path in place of its name ("$.LIBRARY.Fonts"; on DFS the name,
// ":2.$.LOADER" on a double-sided disk), and for a directory already
// entered two spaces and AlreadyListedNote.
// Each path begins with names, the disk's in its file, where it has any
// (":17.$.ELITE").
void PrintTree(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep = {},
               const std::vector<std::string>& names = {});

// One JSON object: {"format", "layout", "drives" (those walked), "title" (of
// the first one's root), "entries": [{"drive", "path", "depth",
// "already_listed", and the entry's fields}]}, written as the walk goes, so
// that its memory does not grow with the entries.
void PrintTreeJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out,
                   const TooDeepNotice& tooDeep = {});

struct TreeRequest {
    DiskOptions Disk;
    bool Json = false;
};

// Each directory not entered for its depth is named on err as
// "nelkor-disk: IMAGE: PATH: reason", and makes the status 1; everything
// above it is still listed.
int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
