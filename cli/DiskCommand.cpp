/*
 * Runs a command's own work, passed in as read, once the image, the disk and its sides are
 * settled. Each step returns a Result, and the first to fail is reported through Refuse, whose
 * status ends the run before read is called. RunOnOneDisk can also end early by printing the list
 * of disks, which counts as success.
 */
#include "DiskCommand.h"

#include "DiskList.h"
#include "EntryJson.h"
#include "ExitStatus.h"

namespace nelkor::cli {

int RunOnOneDisk(const DiskOptions& options, SidesByDefault sides, ListDisksWhen listWhen, bool json,
                 std::ostream& out, std::ostream& err, const std::function<int(const LoadedDisk& loaded)>& read) {
    const std::string& image = options.Image;
    const Result<DiskFile> file = OpenImage(options);
    if (!file) return Refuse(err, image, file.Reason(), ExitFailure);
    const Result<std::vector<DiskChoice>> chosen = ChooseDisks(*file, options);
    if (!chosen) return Refuse(err, image, chosen.Reason(), ExitUsage);
    const auto printDisks = [&] {
        if (json) {
            out << JsonText(DiskListJson(*file, options)) << '\n';
        } else {
            PrintDiskList(*file, options, out);
        }
        return ExitSuccess;
    };
    // Not only several: a file in which no disk was chosen prints its list too, with nothing in
    // it.
    if (chosen->size() != 1) return printDisks();

    const DiskChoice& choice = chosen->front();
    Result<OpenedDisk> opened = OpenChoice(*file, choice, options);
    if (!opened) return Refuse(err, image, opened.Reason(), ExitFailure);
    // Can be asked only now, since the format and the units are known once the disk is open. A
    // unit already named goes straight on to be read.
    if (listWhen == ListDisksWhen::SeveralOrVolumes && !choice.Unit && opened->Read.Format().UnitsListedApart &&
        opened->Read.Units().size() > 1) {
        return printDisks();
    }
    const Result<std::vector<int>> toRead = SidesToRead(opened->Read, choice, options, sides);
    if (!toRead) return Refuse(err, image, toRead.Reason(), ExitUsage);
    // The opened disk is moved away here, so the sides had to be worked out from it before.
    return read({file->NamesOf(choice.Item), std::move(*opened), *toRead});
}

int RunOnFileAt(const DiskOptions& options, std::string_view path, std::string_view directoryRefusal,
                std::ostream& err, const std::function<int(const LoadedDisk& loaded, const FoundEntry& found)>& read) {
    const std::string& image = options.Image;
    Result<OpenedForPath> opened = OpenForPath(options, path);
    if (!opened) return Refuse(err, image, opened.Reason(), ExitFailure);
    const Result<std::vector<int>> sides =
        SidesToRead(opened->Opened.Read, opened->Chosen.Choice, options, SidesByDefault::First);
    if (!sides) return Refuse(err, image, sides.Reason(), ExitUsage);
    // The sides above were read from the opened disk before this move leaves it empty.
    const LoadedDisk loaded{opened->Chosen.Names, std::move(opened->Opened), *sides};
    // Comes before the search, so a damaged recording is told of even when the path then names no
    // file.
    WarnAbout(err, image, loaded.Opened, Describes::No);
    const Result<FoundEntry> found = FindFile(loaded, opened->Chosen.Path, directoryRefusal);
    if (!found) return Refuse(err, image, found.Reason(), ExitFailure);
    return read(loaded, *found);
}

}  // namespace nelkor::cli
