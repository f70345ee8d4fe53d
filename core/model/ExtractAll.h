// Every file of a disk written below one host folder: the work of
// nelkor-disk extract-all and of the window's saving of a whole disk.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostFolder.h"
#include "model/Disk.h"
#include "model/Result.h"
#include "text/HostNames.h"

namespace nelkor {

struct ExtractAllOptions {
    bool WriteInf = false;  // NAME.inf beside each file, its entry's line (text/InfLine.h)
    bool Force = false;     // replace files that already exist
};

// Each entry counted once, by its outcome.
struct ExtractAllSummary {
    std::uint64_t Files = 0;     // entries written: the file, and its .inf file when asked for
    std::uint64_t Bytes = 0;     // their files' bytes
    std::uint64_t Failures = 0;  // entries that failed, each told
};

// What failed: an entry (its path, the disk's names before it) or a folder
// (its path), and why. A file that the host refused to write carries the
// host's failure and the file's path instead, for the caller to word
// (an existing file is refused with EEXIST).
struct ExtractionProblem {
    std::string Subject;
    std::string Reason;
    std::optional<Failure> Refused;
    std::string Target;
};
using ExtractionReport = std::function<void(const ExtractionProblem&)>;

// Writes every file reachable from the root of each side (the walk of
// tree) below folder, which must exist; with more than one side, those of
// each side below a folder named by its drive number ("0", "2"). ADFS
// directories become folders, each entry gets its HostName, made unique in
// its folder with HostNameChooser. The folder is opened once and everything
// below it is written relative to it (HostFolder), so nothing is followed
// through a symbolic link, even one put in place while the writing goes on:
// a folder name that is one is refused, and a file name that is one is not
// written without options.Force (with it the link itself is replaced). An
// existing file is kept, and its entry fails, unless options.Force; an
// existing folder is written into. An entry that fails (its data past the
// end of the image, a host error, its folder refused) is told to report;
// the others are still written. A folder that cannot be opened is told,
// and every entry fails.
ExtractAllSummary ExtractAll(const Disk& disk, const std::vector<int>& sides, const std::string& folder,
                             const ExtractAllOptions& options, const ExtractionReport& report);

// The folder that extract-all writes below, for the disks of a file one
// after another, each below a folder of its own.
class ExtractAllTarget {
public:
    // Opens folder, which must exist; a folder that cannot be opened is
    // told to report, and every entry then fails.
    ExtractAllTarget(const std::string& folder, const ExtractAllOptions& options, ExtractionReport report);
    ~ExtractAllTarget();
    ExtractAllTarget(const ExtractAllTarget&) = delete;
    ExtractAllTarget& operator=(const ExtractAllTarget&) = delete;

    // Writes the files of each side of disk as ExtractAll does, below the
    // folders that folders names lead to, one a name, each made where
    // missing (with its HostName, unique among its neighbours); each entry's
    // path is written with names, the disk's in its file, before it.
    void Add(const Disk& disk, const std::vector<int>& sides, const std::vector<std::string>& folders,
             const std::vector<std::string>& names);

    const ExtractAllSummary& Summary() const { return summary_; }

private:
    struct Below {
        std::shared_ptr<const HostFolder> Folder;  // none when refused
        std::string Shown;                         // its path, for messages only
        std::string WhyRefused;                    // when Folder is none
        HostNameChooser Names;  // of the folders made in it
    };
    Below& FolderOf(const std::vector<std::string>& chain);

    const ExtractAllOptions& options_;
    ExtractionReport report_;
    std::map<std::vector<std::string>, Below> folders_;
    ExtractAllSummary summary_;
};

}  // namespace nelkor
