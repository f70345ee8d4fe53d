/*
 * Finds one entry on a disk and sends its bytes to standard output or to a host file. RunOnFileAt
 * does the finding and calls back with the loaded disk and the entry; the callback checks that the
 * entry's data lies within the image before it picks either output, so an entry that fails this
 * check writes nothing.
 */
#include "ExtractCommand.h"

#include <filesystem>
#include <system_error>

#include "DiskCommand.h"
#include "ExitStatus.h"
#include "model/Extraction.h"
#include "text/HostNames.h"
#include "Messages.h"

namespace nelkor::cli {

// Going through u8string makes the bytes count as UTF-8 whatever the host's narrow encoding. With
// the error code passed, a path that is missing or cannot be examined gives false instead of an
// exception.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(std::u8string(path.begin(), path.end())), error);
}

int RunExtract(const ExtractRequest& request, std::ostream& out, std::ostream& err) {
    const std::string& image = request.Disk.Image;
    return RunOnFileAt(
        request.Disk, request.Path, "is a directory, not a file (extract-all takes whole disks)", err,
        [&](const LoadedDisk& loaded, const FoundEntry& found) {
            const Disk& disk = loaded.Read();
            const std::string subject = image + ": " + found.Path;
            if (!disk.Holds(found.Side, found.Entry)) return Refuse(err, subject, std::string(PastEndOfImageReason), ExitFailure);
            if (request.Output == StandardOutputName) {
                // Piece by piece, as a save is written: the entry is never held whole.
                std::string whyNotRead;
                Pour<int>(EntryFeed(disk, found.Side, found.Entry), whyNotRead,
                          [&out](std::span<const std::uint8_t> piece) {
                              // Each piece goes out as soon as it is read, so when a later read
                              // fails the earlier pieces have already been written, and the
                              // message and exit status are what mark the output as incomplete.
                              out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
                              return 0;
                          });
                // A failed write is reported once standard output is flushed.
                return whyNotRead.empty() ? ExitSuccess : Refuse(err, subject, whyNotRead, ExitFailure);
            }

            // A link that the user names is followed; one that merely has the entry's name is not.
            const std::string target = request.Output.value_or(HostName(found.Entry.Name));
            // Tested after the default name is filled in, so it also stops an entry whose host
            // name happens to be that of a folder in the current one.
            if (IsFolder(target)) return Refuse(err, target, std::string(FolderAsTargetReason), ExitFailure);
            const Result<void> saved = SaveEntry(disk, found.Side, found.Entry, target,
                                                 request.Force ? ExistingTarget::Replace : ExistingTarget::Keep,
                                                 request.Output ? LinkAtTarget::Follow : LinkAtTarget::Replace);
            if (saved.Ok()) return ExitSuccess;
            Report(err, SaveFailure(saved.Why(), target));
            return ExitFailure;
        });
}

}  // namespace nelkor::cli
