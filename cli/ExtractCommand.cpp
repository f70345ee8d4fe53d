#include "ExtractCommand.h"

#include <filesystem>
#include <system_error>

#include "ExitStatus.h"
#include "host/AtomicFile.h"
#include "text/HostNames.h"
#include "Messages.h"

namespace nelkor::cli {

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(std::u8string(path.begin(), path.end())), error);
}

int RunExtract(const ExtractRequest& request, std::ostream& out, std::ostream& err) {
    int status = ExitSuccess;
    const std::optional<LoadedFile> loaded =
        LoadFile(request.Disk, request.Path, "is a directory, not a file (extract-all takes whole disks)", err, status);
    if (!loaded) return status;
    const Disk& disk = loaded->Disk.Read;
    const FoundEntry& found = loaded->Found;
    const std::string& image = request.Disk.Image;
    const Result<std::vector<std::uint8_t>> data = disk.EntryData(found.Side, found.Entry);
    if (!data) {
        Report(err, image + ": " + found.Path, data.Reason());
        return ExitFailure;
    }
    if (request.Output == StandardOutputName) {
        out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
        return ExitSuccess;  // a failed write is reported once standard output is flushed
    }

    // A link that the user names is followed; one that merely has the entry's name is not.
    const std::string target = request.Output.value_or(HostName(found.Entry.Name));
    if (IsFolder(target)) {
        Report(err, target, FolderAsTargetReason);
        return ExitFailure;
    }
    const Result<void> saved = WriteFileAtomically(target, *data, request.Force ? ExistingTarget::Replace : ExistingTarget::Keep,
                                                   request.Output ? LinkAtTarget::Follow : LinkAtTarget::Replace);
    if (saved.Ok()) return ExitSuccess;
    Report(err, SaveFailure(saved.Why(), target));
    return ExitFailure;
}

}  // namespace nelkor::cli
