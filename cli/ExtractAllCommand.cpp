#include "ExtractAllCommand.h"

#include "ExitStatus.h"
#include "host/HostFolder.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

std::string Counted(std::uint64_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

int RunExtractAll(const ExtractAllRequest& request, std::ostream& err) {
    int status = ExitSuccess;
    const std::optional<LoadedDisk> loaded = LoadDisk(request.Disk, SidesByDefault::Every, err, status);
    if (!loaded) return status;
    if (const Result<void> prepared = HostFolder::Prepare(request.Folder); !prepared) {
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
