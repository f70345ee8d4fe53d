// Filling the index: every disk of every file named or found below a
// folder named, each file read once and then only when it changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collection/IndexDatabase.h"
#include "model/Result.h"

namespace nelkor {

// How far a scan has gone.
struct ScanProgress {
    std::uint64_t FilesDone = 0;
    std::uint64_t FilesToRead = 0;
    std::uint64_t Disks = 0;
    std::uint64_t BytesRead = 0;
};

struct ScanOptions {
    bool Rehash = false;    // read every file again, changed or not
    unsigned Threads = 0;   // readers; 0: one for each of the machine's cores but the writer's
    // A commit after this many files read, or a second after the last,
    // whichever comes first: what a stop loses is little, and the pages of
    // the indexes that every file's rows touch are written to the log once
    // a commit, not once a file.
    std::size_t FilesPerCommit = 1024;
    // Told after each file read is in the index (but perhaps not yet committed).
    std::function<void(const ScanProgress&)> Progress;
    // Told of each file or folder that cannot be read at all, and of each
    // disk of a file read that cannot be opened ("PATH: NAME"), and why.
    std::function<void(const std::string& path, const std::string& reason)> Unreadable;
};

struct ScanOutcome {
    std::uint64_t Added = 0;
    std::uint64_t Changed = 0;
    std::uint64_t Unchanged = 0;
    std::uint64_t Removed = 0;
    std::uint64_t Unreadable = 0;
    std::uint64_t DisksUnreadable = 0;  // disks of the files read that cannot be opened, left out
    std::uint64_t Disks = 0;    // of the files read in this run
    std::uint64_t Entries = 0;  // of the files read in this run
};

// Takes each path named (a file, or a folder walked for every file below it
// that holds a disk by its content) into the index. A file whose size and
// modified time are as the index has them is not read again (unless
// Rehash); a changed one replaces its rows; one the index holds below a
// path named that is gone is removed. Files are read in parallel and
// committed a few at a time, so a scan stopped at any moment leaves a
// consistent index that keeps what it had and what was committed, and the
// next scan completes it. Paths are kept absolute.
Result<ScanOutcome> ScanIntoIndex(IndexDatabase& index, const std::vector<std::string>& paths,
                                  const ScanOptions& options);

}  // namespace nelkor
