// Every disk a host file holds, and how the file names each: the one place
// that says what a file holds, for the commands that take many files and
// for the index. A disk here is one catalogue: the one disk of a plain
// image, each drive of a double-sided one, each volume, each slot of an MMB
// file, each member of an archive, whatever layers (gzip, a recording)
// wrap it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Sha1.h"
#include "model/DiskFile.h"
#include "model/Result.h"

namespace nelkor {

// One disk of a file.
struct DiskInFile {
    // How a path names it in its file, as every command writes the names
    // (":2", ":17", ":elite\.dsd:2"); empty for the one disk of a file.
    std::string Name;
    const OpenedDisk& Opened;
    int Side = 0;  // the catalogue of Opened.Read: a number of its Units()

    const Disk& Read() const { return Opened.Read; }
};

// A disk of the file that cannot be opened, by its name, and why.
struct RefusedDisk {
    std::string Name;
    std::string Reason;
};

// What a file's bytes were taken for.
struct FileHolding {
    // Whether a format knew any of its disks as its own by their content;
    // else what it holds is read by the old rule (ADFS on Hugo at 0x201,
    // every other image DFS).
    bool HoldsDisks = false;
    std::uint64_t Size = 0;
    std::optional<Sha1Digest> Hash;  // of the whole file, when asked for
    std::vector<RefusedDisk> Refused;
};

// Which files ForEachDiskIn takes: every one, as a file named on the
// command line is; or only those that hold disks by their content, as the
// files found in a folder are.
enum class TakeFiles { Every, HoldingDisks };
enum class HashFile { No, Yes };

// Opens the file at path (each disk's layout as layout says, else as its
// name and content choose) and, when it is taken, calls visit for each disk
// in it in the file's order, each opened in turn. What it was taken for, or
// the host's reason why it cannot be read at all.
Result<FileHolding> ForEachDiskIn(const std::string& path, std::optional<Layout> layout, TakeFiles take, HashFile hash,
                                  const std::function<void(const DiskInFile&)>& visit);

// Whether the file at path holds disks by their content, or why it cannot
// be read at all.
Result<bool> HoldsDisks(const std::string& path);

}  // namespace nelkor
