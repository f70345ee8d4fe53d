/*
 * Takes a command from its options to an opened disk, the sides to read and, where it has a path,
 * the entry found there. DiskFile::Take splits disk names from the head of a path; the item it
 * gives and any drive or volume named travel on as a DiskChoice, which OpenChoice and then
 * SidesToRead use. Whether a unit exists is judged only in SidesToRead, as that needs the disk
 * open. Failures are passed back as reasons, and no step but Refuse and WarnAbout writes anything.
 */
#include "DiskOptions.h"

#include "ExitStatus.h"
#include "Messages.h"
#include "text/DiskNames.h"
#include "text/MachineCharacters.h"

namespace nelkor::cli {
namespace {

// --disk's names as a path writes them: the colon before the first may be left out.
std::string AsNames(const std::string& disk) { return disk.starts_with(':') ? disk : ":" + disk; }

// The file's disk that --disk names, with the drive or volume it names.
Result<DiskChoice> NamedByDisk(const DiskFile& file, const std::string& disk) {
    const Result<DiskFile::Taken> taken = file.Take(AsNames(disk));
    if (!taken) return Failure{taken.Reason()};
    // One name may be left over after the item's own, and becomes the unit below. Two or more, or
    // a rest of the path that does not start with a colon, go further than a disk.
    if (taken->MoreNames.size() > 1 || (!taken->Path.empty() && !taken->Path.starts_with(':'))) {
        return Failure{"--disk " + disk + " names no disk of the file"};
    }
    DiskChoice choice{taken->Item, std::nullopt};
    if (!taken->MoreNames.empty()) choice.Unit = taken->MoreNames.front();
    return choice;
}

}  // namespace

std::string LoadedDisk::Named(std::string_view path) const { return PathWithDiskNames(Names, path); }

// Gives the status back so that a caller can report and return in one statement.
int Refuse(std::ostream& err, const std::string& subject, const std::string& reason, int status) {
    Report(err, subject, reason);
    return status;
}

Result<DiskFile> OpenImage(const DiskOptions& options) { return DiskFile::Open(options.Image); }

Result<std::vector<DiskChoice>> ChooseDisks(const DiskFile& file, const DiskOptions& options) {
    if (options.Disk) {
        Result<DiskChoice> named = NamedByDisk(file, *options.Disk);
        if (!named) return Failure{named.Reason()};
        // A drive or volume within --disk wins; --drive only fills the gap when --disk names the
        // item alone.
        if (options.Drive && !named->Unit) named->Unit = options.Drive;
        return std::vector<DiskChoice>{*named};
    }
    std::vector<DiskChoice> every;
    // The drive goes along unchecked and is looked up when the disk is open. A file with no disk
    // images gives an empty list, not a failure, so callers must allow for none.
    for (const std::size_t item : file.Disks()) every.push_back({item, options.Drive});
    // With a single disk the drive is clear; with more it could belong to any of them.
    if (options.Drive && every.size() > 1) {
        return Failure{"--drive " + *options.Drive + " names a drive of one disk, and this file holds " +
                       std::to_string(every.size()) + "; name one with --disk"};
    }
    return every;
}

Result<OpenedDisk> OpenChoice(const DiskFile& file, const DiskChoice& choice, const DiskOptions& options) {
    return file.OpenDisk(choice.Item, options.SectorLayout);
}

Result<std::vector<int>> SidesToRead(const Disk& disk, const DiskChoice& choice, const DiskOptions& options,
                                     SidesByDefault byDefault) {
    if (choice.Unit) {
        const Result<int> side = disk.UnitNamed(*choice.Unit);
        if (side) return std::vector<int>{*side};
        // The unit may have come from --disk, so the messages below, which speak of --drive, are
        // only for a --drive given alone.
        if (!options.Drive || options.Disk) return Failure{side.Reason()};
        if (disk.Units().size() == 1) {
            return Failure{"--drive " + *options.Drive +
                           " is the second side of a double-sided DFS disk, and this disk has drive 0 only"};
        }
        return Failure{"--drive " + *options.Drive + ": " + side.Reason()};
    }
    // Side 0 is put in without a test, so a result that succeeds has at least one side, which
    // FindFile counts on.
    std::vector<int> sides{0};
    const int units = static_cast<int>(disk.Units().size());
    // The default is part of the loop's condition: First stops it at once and leaves {0}, while
    // Every on a disk of 2 units gives {0, 1}.
    for (int side = 1; byDefault == SidesByDefault::Every && side < units; ++side) sides.push_back(side);
    return sides;
}

void WarnAbout(std::ostream& err, const std::string& image, const OpenedDisk& opened, Describes describes) {
    if (!opened.Problems.empty()) {
        // One line for the whole disk, however many sectors are bad, with the verbs matched to a
        // count of one or more.
        Report(err, image,
               std::to_string(opened.Problems.size()) + " of the recording's sectors " +
                   (opened.Problems.size() == 1 ? "is missing or fails its CRC, and reads"
                                                : "are missing or fail their CRC, and read") +
                   " as zeros (info names them)");
    }
    // An empty file lists as an empty DFS disk, as it always has: there is nothing in it to judge.
    if (describes == Describes::Yes && !opened.Read.Recognised() && opened.Read.Bytes().Size() > 0) {
        Report(err, image,
               "does not look like a disk image (" + opened.Read.HowRecognised().Reason + "); read as " +
                   std::string(opened.Read.FormatName()) + " all the same");
    }
}

Result<PathChoice> ChooseByPath(const DiskFile& file, const DiskOptions& options, std::string_view path) {
    // Tried first but not judged yet: a failure here still leaves --disk to name the disk.
    const Result<DiskFile::Taken> taken = file.Take(path);
    if (taken && taken->Path != path) {
        // The path names its disk: that wins over --disk and --drive.
        return PathChoice{{taken->Item, options.Drive}, file.NamesOf(taken->Item), taken->Path};
    }
    // Reached when the path has no disk name at its head or Take failed. The path is then kept
    // whole and the disk comes from the option.
    if (options.Disk) {
        Result<DiskChoice> named = NamedByDisk(file, *options.Disk);
        if (!named) return Failure{named.Reason()};
        if (!named->Unit) named->Unit = options.Drive;
        return PathChoice{*named, file.NamesOf(named->Item), std::string(path)};
    }
    // Without --disk nothing else can name the disk, so Take's reason now counts.
    if (!taken) return Failure{taken.Reason()};
    return PathChoice{{taken->Item, options.Drive}, file.NamesOf(taken->Item), std::string(path)};
}

Result<OpenedForPath> OpenForPath(const DiskOptions& options, std::string_view path) {
    Result<DiskFile> file = OpenImage(options);
    if (!file) return Failure{file.Reason()};
    Result<PathChoice> chosen = ChooseByPath(*file, options, path);
    if (!chosen) return Failure{chosen.Reason()};
    Result<OpenedDisk> opened = OpenChoice(*file, chosen->Choice, options);
    if (!opened) return Failure{opened.Reason()};
    // The file moves into the result last, as choosing and opening both read it.
    return OpenedForPath{std::move(*file), std::move(*chosen), std::move(*opened)};
}

Result<FoundEntry> FindFile(const LoadedDisk& loaded, std::string_view path, std::string_view directoryRefusal) {
    // Only the first side is given to Find, so loaded.Sides must not be empty.
    Result<FoundEntry> found = loaded.Read().Find(WithMachinePounds(path), loaded.Sides.front());
    if (!found) return Failure{found.Reason()};
    // Done before the test for a directory, so that the refusal also shows the path with its
    // disk's names.
    found->Path = loaded.Named(found->Path);
    if (IsDirectory(found->Entry)) return Failure{found->Path + " " + std::string(directoryRefusal)};
    return found;
}

}  // namespace nelkor::cli
