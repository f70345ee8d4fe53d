/*
 * Flattens a file into lines to choose from, one for each item or for each catalogue of a disk
 * that is split. ListDiskLines opens every disk image in turn; an item that cannot be opened still
 * gets a line, with no format and the reason as its note. DisksIn relies on that empty format to
 * tell which lines count.
 */
#include "model/DiskLines.h"

#include <algorithm>

#include "text/DiskNames.h"

namespace nelkor {
namespace {

std::string NoteOf(const HeldImage& held) {
    std::string note = held.Status;
    if (!held.Title.empty()) note.append(note.empty() ? "" : ", ").append("titled " + held.Title + " in the index");
    return note;
}

}  // namespace

DiskLines ListDiskLines(const DiskFile& file, std::optional<Layout> layout, UnitLines units) {
    DiskLines listed{file.Layers().empty() ? "the file" : file.Layers().back(), "disk", {}};
    for (std::size_t item = 0; item < file.Items().size(); ++item) {
        const HeldImage& held = file.Items()[item];
        const std::string names = DiskNamesText(file.NamesOf(item));
        if (!held.NotADisk.empty()) {
            // Names are given in full here, because NamesOf shortens them against the disk images
            // and would leave nothing in a file that has none.
            listed.Disks.push_back({DiskNamesText(held.Names), {}, {}, held.NotADisk, item, 0});
            continue;
        }
        const Result<OpenedDisk> opened = file.OpenDisk(item, layout);
        if (!opened) {
            listed.Disks.push_back({names, {}, {}, opened.Reason(), item, 0});
            continue;
        }
        const Disk& disk = opened->Read;
        const bool apart = disk.Format().UnitsListedApart || units == UnitLines::Each;
        if (apart && disk.Units().size() > 1) {
            // Holder and Word speak for the whole list, so they take the disk's own words only
            // when it is the file's one disk image.
            if (file.Disks().size() == 1 && disk.Format().UnitsListedApart) {
                listed.Holder = std::string(disk.Format().Noun);
                listed.Word = std::string(disk.Format().UnitWord);
            }
            for (std::size_t unit = 0; unit < disk.Units().size(); ++unit) {
                std::vector<std::string> unitNames = file.NamesOf(item);
                unitNames.push_back(disk.Units()[unit].Name);
                listed.Disks.push_back({DiskNamesText(unitNames), std::string(disk.FormatName()),
                                        disk.List(static_cast<int>(unit), disk.RootSector()).Title, NoteOf(held), item,
                                        static_cast<int>(unit)});
            }
            continue;
        }
        // A disk that is not split gets one line, titled from its first catalogue even when it has
        // several.
        listed.Disks.push_back(
            {names, std::string(disk.FormatName()), disk.List(0, disk.RootSector()).Title, NoteOf(held), item, 0});
    }
    return listed;
}

std::size_t DisksIn(const DiskLines& choices) {
    return static_cast<std::size_t>(std::count_if(choices.Disks.begin(), choices.Disks.end(),
                                                  [](const DiskLine& disk) { return !disk.Format.empty(); }));
}

}  // namespace nelkor
