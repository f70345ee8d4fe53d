// nelkor-disk tree IMAGE [--json]: every entry reachable from the root,
// depth first, in slot order.
#pragma once

#include <ostream>
#include <string>

#include "DiskImage.h"

namespace nelkor::cli {

// Marks a directory whose sector was entered before: listed, not entered again.
constexpr std::string_view AlreadyListedNote = "(already listed)";

// One line an entry: the DetailLine of the entry with its full path in place
// of its name ("$.LIBRARY.Fonts"; on DFS the name), and for a directory
// already entered two spaces and AlreadyListedNote.
void PrintTree(const DiskImage& image, char diskType, std::ostream& out);

// One JSON object: {"format", "title" (of the root or the DFS catalogue),
// "entries": [{"path", "depth", "already_listed", and the entry's fields}]}.
void PrintTreeJson(const DiskImage& image, char diskType, std::ostream& out);

struct TreeRequest {
    std::string Image;
    bool Json = false;
};

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
