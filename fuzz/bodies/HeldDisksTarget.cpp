// The target for the files that hold disks: what the bytes hold, each disk
// named and found again by its names, and each opened as a disk.
#include <algorithm>

#include "Checks.h"
#include "FuzzTargets.h"
#include "model/DiskFile.h"
#include "text/DiskNames.h"

namespace nelkor::fuzz {
namespace {

// Each disk of an archive of many is opened, to a bound.
constexpr std::size_t MostOpened = 16;

}  // namespace

void HeldDisksTarget(Input bytes) {
    const Result<DiskFile> file = DiskFile::Read(BytesInMemory({bytes.begin(), bytes.end()}), "fuzz.zip");
    if (!file) {
        Require(!file.Reason().empty(), "a file that cannot be read says why");
        return;
    }
    const std::vector<std::size_t>& disks = file->Disks();
    for (const std::size_t item : disks) {
        const HeldImage& held = file->Items()[item];
        Require(held.NotADisk.empty() && static_cast<bool>(held.Open), "a disk of the file can be opened");
        // Its names, as a path gives them, lead back to it when no other disk shares them.
        const std::vector<std::string> names = file->NamesOf(item);
        const bool shared = std::count_if(disks.begin(), disks.end(), [&](std::size_t other) {
                                return file->Items()[other].Names == held.Names;
                            }) > 1;
        const Result<DiskFile::Taken> taken = file->Take(PathWithDiskNames(names, "$.X"));
        if (!shared && (!names.empty() || disks.size() == 1)) {
            Require(taken.Ok() && taken->Item == item && taken->Path == "$.X", "a disk's names lead back to it");
        }
    }
    for (std::size_t i = 0; i < std::min(disks.size(), MostOpened); ++i) {
        const Result<OpenedDisk> opened = file->OpenDisk(disks[i]);
        if (!opened) {
            Require(!opened.Reason().empty(), "a disk that cannot be opened says why");
            continue;
        }
        const Disk& disk = opened->Read;
        Require(!disk.Units().empty(), "an opened disk has a catalogue");
        for (int unit = 0; unit < static_cast<int>(disk.Units().size()); ++unit) {
            RequireListing(disk.List(unit, disk.RootSector()), 62, 19);
        }
    }
}

}  // namespace nelkor::fuzz
