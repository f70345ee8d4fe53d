/*
 * Opens the image file, settles which of its disks are wanted, and extracts them through one
 * shared target whose summary decides the closing line and the exit status. A lone disk is opened
 * and its sides settled before the host folder is prepared, so a refusal there leaves the host
 * untouched. Several disks are opened one at a time inside the loop, and one that cannot be read
 * is reported and counted while the rest go on.
 */
#include "ExtractAllCommand.h"

#include <optional>

#include "ExitStatus.h"
#include "host/HostFolder.h"
#include "Messages.h"
#include "text/DiskNames.h"

namespace nelkor::cli {
namespace {

// Only a count of exactly 1 takes the singular: "1 file", but "0 files".
std::string Counted(std::uint64_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

}  // namespace

int RunExtractAll(const ExtractAllRequest& request, std::ostream& err) {
    const std::string& image = request.Disk.Image;
    const Result<DiskFile> file = OpenImage(request.Disk);
    if (!file) return Refuse(err, image, file.Reason(), ExitFailure);
    const Result<std::vector<DiskChoice>> chosen = ChooseDisks(*file, request.Disk);
    // Disks that cannot be chosen as the options ask are a usage error, unlike a file that cannot
    // be opened, which is a failure.
    if (!chosen) return Refuse(err, image, chosen.Reason(), ExitUsage);
    if (chosen->empty()) return Refuse(err, image, "the file holds no disk image", ExitFailure);

    // One disk: it must open, and have the drive named, before anything is written.
    std::optional<LoadedDisk> only;
    if (chosen->size() == 1) {
        Result<OpenedDisk> opened = OpenChoice(*file, chosen->front(), request.Disk);
        if (!opened) return Refuse(err, image, opened.Reason(), ExitFailure);
        Result<std::vector<int>> sides = SidesToRead(opened->Read, chosen->front(), request.Disk, SidesByDefault::Every);
        if (!sides) return Refuse(err, image, sides.Reason(), ExitUsage);
        only = LoadedDisk{file->NamesOf(chosen->front().Item), std::move(*opened), std::move(*sides)};
    }
    if (const Result<void> prepared = HostFolder::Prepare(request.Folder); !prepared) {
        return Refuse(err, request.Folder, prepared.Reason(), ExitFailure);
    }

    // A disk named goes to DIR itself; else each disk of the file to a folder of its names.
    const bool named = request.Disk.Drive || request.Disk.Disk;
    // Declared outside the loop so that its summary adds up over all the disks.
    ExtractAllTarget target(request.Folder, request.Options, ReportOn(err));
    const auto extract = [&](const LoadedDisk& loaded) {
        WarnAbout(err, image, loaded.Opened, Describes::No);
        target.Add(loaded.Read(), loaded.Sides, named ? std::vector<std::string>{} : loaded.Names, loaded.Names);
    };
    std::uint64_t unread = 0;
    // only is set exactly when one disk was chosen, so either this line or the loop does the work,
    // not both.
    if (only) extract(*only);
    for (std::size_t i = 0; !only && i < chosen->size(); ++i) {
        const DiskChoice& choice = (*chosen)[i];
        const std::string subject = image + ": " + DiskNamesText(file->NamesOf(choice.Item));
        Result<OpenedDisk> opened = OpenChoice(*file, choice, request.Disk);
        // A failed opening passes its reason on into sides, so the single test below covers both
        // failures, and opened may be dereferenced once it has passed.
        Result<std::vector<int>> sides =
            opened ? SidesToRead(opened->Read, choice, request.Disk, SidesByDefault::Every) : Failure{opened.Reason()};
        if (!sides) {
            ++unread;
            Report(err, subject, sides.Reason());
            continue;
        }
        extract({file->NamesOf(choice.Item), std::move(*opened), std::move(*sides)});
    }

    const ExtractAllSummary& summary = target.Summary();
    // With failures of both kinds the line reads, for example, "wrote 1 file (256 bytes), 2
    // entries failed, 1 disk not read".
    std::string line = "wrote " + Counted(summary.Files, "file", "files") + " (" +
                       Counted(summary.Bytes, "byte", "bytes") + ")";
    if (summary.Failures > 0) line += ", " + Counted(summary.Failures, "entry", "entries") + " failed";
    if (unread > 0) line += ", " + Counted(unread, "disk", "disks") + " not read";
    Report(err, request.Folder, line);
    // One failed entry or unread disk is enough for a failure status, even though the other files
    // were written.
    return summary.Failures > 0 || unread > 0 ? ExitFailure : ExitSuccess;
}

}  // namespace nelkor::cli
