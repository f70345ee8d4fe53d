// The parts of an ADFS entry path as a person types it: "$.Games.Elite" or
// "Games.Elite". A dot separates two parts; since a disk name may hold dots
// of its own, a backslash makes the character after it part of the name:
// "\." is a dot within a name and "\\" a backslash. Any other backslash
// stands for itself, so a path written before escapes existed reads as it
// did, as long as it names no dot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nelkor {

// The parts of path, split at each dot that is not escaped, with the escapes
// taken out and trailing spaces removed from each part (as names are
// compared). An empty path, or dots side by side, give empty parts. The
// leading "$" of the root is a part like any other: the caller decides
// what it means.
std::vector<std::string> SplitEntryPath(std::string_view path);

// A name written as one part of a path: each dot and backslash escaped, so
// that SplitEntryPath gives back the name without its trailing spaces.
std::string EntryPathPart(std::string_view name);

}  // namespace nelkor
