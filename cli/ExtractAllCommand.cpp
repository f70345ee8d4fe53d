#include "ExtractAllCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ExitStatus.h"
#include "LoadedDisk.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

// Makes the folder unless it exists (itself, or as the folder that a link
// there points to: the user named it). The reason it cannot be used, or empty.
std::string PrepareFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return {};
    if (errno != EEXIST) return std::strerror(errno);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return std::strerror(errno);
    return S_ISDIR(existing.st_mode) ? std::string() : "exists and is not a folder";
}

std::string Counted(std::uint64_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

int RunExtractAll(const ExtractAllRequest& request, std::ostream& err) {
    const std::optional<LoadedDisk> disk = LoadDisk(request.Image, err);
    if (!disk) return ExitFailure;
    if (const std::string why = PrepareFolder(request.Folder); !why.empty()) {
        Report(err, request.Folder, why);
        return ExitFailure;
    }

    const ExtractAllSummary summary = ExtractAll(disk->Image, disk->DiskType, request.Folder, request.Options, err);
    std::string line = "wrote " + Counted(summary.Files, "file", "files") + " (" +
                       Counted(summary.Bytes, "byte", "bytes") + ")";
    if (summary.Failures > 0) line += ", " + Counted(summary.Failures, "entry", "entries") + " failed";
    Report(err, request.Folder, line);
    return summary.Failures > 0 ? ExitFailure : ExitSuccess;
}

}  // namespace nelkor::cli
