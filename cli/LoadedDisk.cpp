#include "LoadedDisk.h"

#include "Messages.h"

namespace nelkor::cli {

std::optional<LoadedDisk> LoadDisk(const std::string& path, std::ostream& err) {
    LoadedDisk disk;
    std::string whyFailed;
    if (!OpenDisk(path, disk.Image, disk.DiskType, disk.CurrentDir, &whyFailed)) {
        Report(err, path, whyFailed);
        return std::nullopt;
    }
    return disk;
}

std::string_view FormatName(char diskType) { return diskType == AdfsDisk ? "ADFS" : "DFS"; }

}  // namespace nelkor::cli
