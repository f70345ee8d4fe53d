// How a path names a disk inside a file: each name after a colon, before
// the path of an entry on that disk, the outermost first.
//   :2.$.LOADER                 drive 2 of a double-sided image
//   :0B.$.LOADER                volume B of drive 0 (Opus DDOS)
//   :17.$.ELITE                 slot 17 of an MMB file
//   :elite\.ssd.$.ELITE         the member elite.ssd of a zip file
//   :games\.zip:elite\.dsd:2.X  drive 2 of a member of a zip inside a zip
// A point, colon or backslash within a name is written with a backslash
// before it, as entry paths write points (EntryPath.h); any other
// backslash stands for itself. A path that does not begin with a colon
// names no disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nelkor {

struct DiskNamedPath {
    std::vector<std::string> Disks;  // the names, escapes taken out
    std::string_view Rest;           // what follows the point after the last name; empty when nothing does
    bool EndsAtPoint = false;        // whether a point ended the names (":2." rather than ":2")
};

DiskNamedPath SplitDiskNames(std::string_view path);

// The names as a path writes them: ":elite\.ssd:2"; empty for none.
std::string DiskNamesText(const std::vector<std::string>& names);

// An entry's path on a disk with the disk's names before it: ":17" and
// "$.ELITE" give ":17.$.ELITE", ":elite\.dsd" and ":2.$.X" give
// ":elite\.dsd:2.$.X"; no names give the path as it is.
std::string PathWithDiskNames(const std::vector<std::string>& names, std::string_view path);

}  // namespace nelkor
