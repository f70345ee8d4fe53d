// The target that saves every entry a user can reach, as the window's save
// and the command line's extract do.
#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "Checks.h"
#include "model/Disk.h"
#include "model/Extraction.h"
#include "FuzzTargets.h"
#include "ImageBuilder.h"
#include "Scratch.h"

namespace nelkor::fuzz {
namespace {

// Saves are the slow part (each one creates, flushes and renames a file).
constexpr int MaxSaves = 64;

// Saves one entry over an existing file, first refusing to replace it, then
// replacing it. Its start sector counts from the first catalogue's origin
// (a volume's start track; 0 for every other disk).
void SaveOver(const Disk& disk, Input bytes, const CatalogueEntry& entry, const std::filesystem::path& target) {
    const fixtures::Bytes before{'k', 'e', 'p', 't'};
    fixtures::WriteFile(target, before);
    const std::uint64_t start = (std::uint64_t{disk.Units().front().Origin} + entry.StartSector) * 256;
    const bool fits = start <= bytes.size() && entry.Length <= bytes.size() - start;

    const Result<void> kept = SaveEntry(disk, 0, entry, target.string(), ExistingTarget::Keep);
    Require(!kept && kept.Error() == (fits ? EEXIST : 0),
            "a save that may not replace refuses an existing file, or data past the end");
    Require(fixtures::ReadFile(target) == before, "a refused save leaves the existing file whole");

    const Result<void> saved = SaveEntry(disk, 0, entry, target.string());
    if (!fits) {
        Require(!saved && saved.Error() == 0 && saved.Reason() == PastEndOfImageReason,
                "data past the end of the image is refused, with the reason");
        Require(fixtures::ReadFile(target) == before, "a refused save leaves the existing file whole");
        return;
    }
    Require(saved.Ok(), "data inside the image is saved");
    const auto data = bytes.subspan(static_cast<std::size_t>(start), entry.Length);
    const fixtures::Bytes written = fixtures::ReadFile(target);
    Require(std::equal(written.begin(), written.end(), data.begin(), data.end()),
            "the saved file is exactly the entry's Length bytes from its start sector on");
}

}  // namespace

void ExtractEntriesTarget(Input bytes) {
    // Linear, so that where an entry's bytes lie is plain from the input.
    const Disk disk = Disk::FromBytes(bytes, {}, Layout::Linear);
    const auto target = Scratch() / "entry";
    int saves = 0;
    disk.Walk(0, [&](const WalkStep& step) {
        if (saves++ < MaxSaves) SaveOver(disk, bytes, step.Entry, target);
    });
    for (const auto& item : std::filesystem::directory_iterator(Scratch().Path())) {
        Require(item.path() == target, "a save leaves no other file behind");
    }
    std::filesystem::remove(target);
}

}  // namespace nelkor::fuzz
