// Every disk a host file holds, and how the file names each: the one place
// that says what a file holds, for the commands that take many files and
// for the index.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/Disk.h"
#include "model/Result.h"

namespace nelkor {

// One disk of a file: a catalogue of its own, read through Read.
struct DiskInFile {
    // How the file names it: empty for the one disk of a file, the drive
    // ("0", "2") for each side of a double-sided DFS disk.
    std::string Name;
    const Disk& Read;
    int Side = 0;
};

// What a file's bytes were taken for.
struct FileHolding {
    // Whether the bytes are a disk by their content; else they were read by
    // the old rule (ADFS on Hugo at 0x201, every other file DFS).
    bool Recognised = false;
    std::uint64_t Size = 0;
};

// Which files ForEachDiskIn takes: every one, as a file named on the
// command line is; or only those that are disks by their content, as the
// files found in a folder are.
enum class TakeFiles { Every, Recognised };

// Opens the file at path (its layout as layout says, else as its name and
// content choose) and, when it is taken, calls visit for each disk in it in
// the file's order, then hands the whole file's bytes to wholeFile, when
// given. What it was taken for, or the host's reason why it cannot be read
// at all.
Result<FileHolding> ForEachDiskIn(const std::string& path, std::optional<Layout> layout, TakeFiles take,
                                  const std::function<void(const DiskInFile&)>& visit,
                                  const std::function<void(std::span<const std::uint8_t>)>& wholeFile = {});

// Whether a disk read from these bytes is one by its content: ADFS by its
// Hugo mark, DFS by a catalogue whose counts and files fit its sectors.
bool RecognisedByContent(const Disk& disk);

}  // namespace nelkor
