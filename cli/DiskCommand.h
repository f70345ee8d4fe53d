// The steps that every command reading one disk takes before its own work,
// each step's failure reported here, for the command, with its status: the
// image that cannot be read (1), a --drive or --disk that names nothing
// (2), a disk that cannot be opened (1), a path that names no file (1).
#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "DiskOptions.h"

namespace nelkor::cli {

// What a command that reads one disk does where the file holds several and
// none is named: list them (list, info), or read each (tree, extract-all).
enum class ListDisksWhen { Several, SeveralOrVolumes };

// Opens the image and the disk it names, or its one disk, and runs read on
// it: read's status. Where the file holds several disks (or, for
// SeveralOrVolumes, a disk whose volumes are disks of their own) and none is
// named, prints the list of them instead (as JSON with json).
int RunOnOneDisk(const DiskOptions& options, SidesByDefault sides, ListDisksWhen listWhen, bool json,
                 std::ostream& out, std::ostream& err, const std::function<int(const LoadedDisk& loaded)>& read);

// Opens the image, the disk that path names on it and the file there, and
// runs read on them: read's status. A directory is refused as
// "PATH " + directoryRefusal.
int RunOnFileAt(const DiskOptions& options, std::string_view path, std::string_view directoryRefusal,
                std::ostream& err, const std::function<int(const LoadedDisk& loaded, const FoundEntry& found)>& read);

}  // namespace nelkor::cli
