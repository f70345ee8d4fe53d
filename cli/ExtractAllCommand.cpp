#include "ExtractAllCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ExitStatus.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

// Makes the folder unless it exists (itself, or as the folder that a link
// there points to: the user named it).
Result<void> PrepareFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return {};
    if (errno != EEXIST) return Failure{std::strerror(errno)};
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return Failure{std::strerror(errno)};
    if (!S_ISDIR(existing.st_mode)) return Failure{"exists and is not a folder"};
    return {};
}

std::string Counted(std::uint64_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

int RunExtractAll(const ExtractAllRequest& request, std::ostream& err) {
    int status = ExitSuccess;
    const std::optional<LoadedDisk> loaded = LoadDisk(request.Disk, SidesByDefault::Every, err, status);
    if (!loaded) return status;
    if (const Result<void> prepared = PrepareFolder(request.Folder); !prepared) {
        Report(err, request.Folder, prepared.Reason());
        return ExitFailure;
    }

    const ExtractAllSummary summary = ExtractAll(loaded->Read, loaded->Sides, request.Folder, request.Options, err);
    std::string line = "wrote " + Counted(summary.Files, "file", "files") + " (" +
                       Counted(summary.Bytes, "byte", "bytes") + ")";
    if (summary.Failures > 0) line += ", " + Counted(summary.Failures, "entry", "entries") + " failed";
    Report(err, request.Folder, line);
    return summary.Failures > 0 ? ExitFailure : ExitSuccess;
}

}  // namespace nelkor::cli
