/*
 * Turns what a file holds into a list of its disk images, finds the one that a path names, and
 * opens it as a Disk. The constructor settles once which items are disk images, and NamesOf and
 * Take compare against that list. Take gives an item number for OpenDisk and the part of the path
 * left for the disk itself. A step that fails passes its reason up as a Failure.
 */
#include "model/DiskFile.h"

#include <algorithm>
#include <cctype>

#include "containers/FileBytes.h"
#include "text/DiskNames.h"

namespace nelkor {
namespace {

// Texts of different lengths are unequal, since both ends are given to std::equal. The casts
// matter because std::tolower is undefined for negative characters.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// How many of given's names, from the first, are the first of names; 0
// when not all of names are there.
std::size_t Matched(const std::vector<std::string>& names, const std::vector<std::string>& given, bool ignoringCase) {
    // Without the first test an item with no names would seem to match every path.
    if (names.empty() || names.size() > given.size()) return 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (ignoringCase ? !SameIgnoringCase(names[i], given[i]) : names[i] != given[i]) return 0;
    }
    return names.size();
}

}  // namespace

// The indexes are stored in item order, which makes the earlier item win when Take finds two equal
// matches.
DiskFile::DiskFile(FileHoldings holdings) : holdings_(std::move(holdings)) {
    for (std::size_t item = 0; item < holdings_.Items.size(); ++item) {
        if (holdings_.Items[item].NotADisk.empty()) disks_.push_back(item);
    }
}

Result<DiskFile> DiskFile::Open(const std::string& path) {
    Result<SharedBytes> bytes = OpenFileBytes(path);
    if (!bytes) return Failure{bytes.Reason()};
    Result<FileHoldings> holdings = ReadHoldings(std::move(*bytes), path, path);
    if (!holdings) return Failure{holdings.Reason()};
    return DiskFile(std::move(*holdings));
}

Result<DiskFile> DiskFile::Read(SharedBytes bytes, std::string name) {
    Result<FileHoldings> holdings = ReadHoldings(std::move(bytes), std::move(name));
    if (!holdings) return Failure{holdings.Reason()};
    return DiskFile(std::move(*holdings));
}

// Compares the item with every disk image, level by level. For images named x/a, x/b and y/c, the
// first keeps both names, while the third keeps only y, since no other image lies under y. The
// item itself may be among those compared, as it never differs from its own name.
std::vector<std::string> DiskFile::NamesOf(std::size_t item) const {
    const std::vector<std::string>& full = holdings_.Items[item].Names;
    std::vector<std::string> names;
    for (std::size_t level = 0; level < full.size(); ++level) {
        // Kept when another disk image shares the holders above this level but not this name.
        const bool choice = std::any_of(disks_.begin(), disks_.end(), [&](std::size_t other) {
            const std::vector<std::string>& them = holdings_.Items[other].Names;
            // The size test comes first, so neither this comparison nor the index below reads past
            // a shorter list.
            return them.size() > level && std::equal(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(level),
                                                     them.begin()) &&
                   them[level] != full[level];
        });
        if (choice) names.push_back(full[level]);
    }
    return names;
}

Result<DiskFile::Taken> DiskFile::Take(std::string_view path) const {
    const DiskNamedPath split = SplitDiskNames(path);
    // The longest names that match, exactly, else ignoring case: an item's
    // names in full, or as a path writes them.
    for (const bool ignoringCase : {false, true}) {
        std::size_t best = 0;
        std::optional<std::size_t> found;
        for (const std::size_t item : disks_) {
            for (const std::vector<std::string>& names : {holdings_.Items[item].Names, NamesOf(item)}) {
                const std::size_t matched = Matched(names, split.Disks, ignoringCase);
                // Strictly greater, so a tie keeps the earlier item and a result of 0 is never
                // taken as found.
                if (matched > best) {
                    best = matched;
                    found = item;
                }
            }
        }
        if (!found) continue;
        Taken taken{*found, {split.Disks.begin() + static_cast<std::ptrdiff_t>(best), split.Disks.end()}, {}};
        // Names left over go back in front of the rest, because Disk::Find reads a leading drive
        // or volume name itself.
        taken.Path = taken.MoreNames.empty() ? std::string(split.Rest) : PathWithDiskNames(taken.MoreNames, split.Rest);
        return taken;
    }
    // With a single disk image, names that match nothing may be its drives or volumes, so the path
    // goes on whole and Disk::Find judges them.
    if (disks_.size() == 1) return Taken{disks_.front(), split.Disks, std::string(path)};

    std::string names;
    for (const std::size_t item : disks_) {
        names.append(names.empty() ? "" : ", ").append(DiskNamesText(NamesOf(item)));
    }
    // Must come before the message below, which calls front() on disks_.
    if (disks_.empty()) return Failure{"the file holds no disk image"};
    const std::string which = split.Disks.empty() ? std::string("it holds ") + std::to_string(disks_.size()) +
                                                        " disks: name one, as in " +
                                                        PathWithDiskNames(NamesOf(disks_.front()), "$.NAME") + "; "
                                                  : "no disk " + DiskNamesText({split.Disks.front()}) + " in the file; ";
    return Failure{which + "the disks are " + names};
}

// The item must be a valid index into Items(); it is not checked here.
Result<OpenedDisk> DiskFile::OpenDisk(std::size_t item, std::optional<Layout> layout) const {
    const HeldImage& held = holdings_.Items[item];
    if (!held.NotADisk.empty()) return Failure{held.NotADisk};
    Result<ImageBytes> image = held.Open();
    if (!image) return Failure{image.Reason()};
    std::optional<FixedLayout> fixed;
    if (image->Recorded) {
        // A recording of more than one side is laid out interleaved, with its own sectors per
        // track.
        fixed = FixedLayout{image->Recorded->Sides > 1 ? Layout::Interleaved : Layout::Linear,
                            image->Recorded->SectorsPerTrack, image->Recorded->Reason};
    }
    Disk disk = Disk::Read(image->Bytes, image->FileName, layout, fixed);
    // The format is known only once the bytes have been read as a Disk, so this refusal comes
    // last.
    if (!disk.Format().NotRead.empty()) return Failure{std::string(disk.Format().NotRead)};
    return OpenedDisk{std::move(disk), std::move(image->Layers), std::move(image->Problems), std::move(image->Geometry)};
}

}  // namespace nelkor
