#include "ExtractCommand.h"

#include <cstdint>
#include <span>

#include "EntryLookup.h"
#include "ExitStatus.h"
#include "Extraction.h"
#include "HostNames.h"
#include "LoadedDisk.h"
#include "Messages.h"

namespace nelkor::cli {

int RunExtract(const ExtractRequest& request, std::ostream& out, std::ostream& err) {
    const std::optional<LoadedDisk> disk = LoadDisk(request.Image, err);
    if (!disk) return ExitFailure;
    const EntryLookup lookup = FindEntry(disk->Image, disk->DiskType, request.Path);
    if (!lookup.Entry) {
        Report(err, request.Image, lookup.Error);
        return ExitFailure;
    }
    if (IsDirectory(*lookup.Entry)) {
        Report(err, request.Image, lookup.Path + " is a directory, not a file (extract-all takes whole disks)");
        return ExitFailure;
    }
    if (!EntryFitsImage(disk->Image, *lookup.Entry)) {
        Report(err, request.Image + ": " + lookup.Path, PastEndOfImageReason);
        return ExitFailure;
    }
    if (request.Output == StandardOutputName) {
        const std::span<const std::uint8_t> data = EntryData(disk->Image, *lookup.Entry);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return ExitSuccess;  // a failed write is reported once standard output is flushed
    }

    // A link that the user names is followed; one that merely has the entry's name is not.
    const std::string target = request.Output.value_or(HostName(lookup.Entry->Name));
    const SaveResult saved = SaveEntry(disk->Image, *lookup.Entry, target,
                                       request.Force ? ExistingTarget::Replace : ExistingTarget::Keep,
                                       request.Output ? LinkAtTarget::Follow : LinkAtTarget::Replace);
    if (saved.Ok()) return ExitSuccess;
    Report(err, SaveFailure(saved, target));
    return ExitFailure;
}

}  // namespace nelkor::cli
