#include "model/ExtractAll.h"

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/HostFolder.h"
#include "model/Extraction.h"
#include "text/Crc16.h"
#include "text/HostNames.h"
#include "text/InfLine.h"
#include "text/DiskNames.h"

namespace nelkor {
namespace {

// The host folder that the entries of one directory go to, held open.
struct FolderAtDepth {
    std::shared_ptr<const HostFolder> Folder;  // none when refused
    std::string Shown;       // its path, for messages only: writing goes through Folder
    std::string WhyRefused;  // when Folder is none
    HostNameChooser Names;
};

// The folder that an opening gave, shown as shown, or none and why.
FolderAtDepth Opened(Result<HostFolder> folder, std::string shown) {
    if (!folder) return {nullptr, std::move(shown), folder.Reason(), {}};
    return {std::make_shared<const HostFolder>(std::move(*folder)), std::move(shown), {}, {}};
}

// A name in a folder as messages show it.
std::string Joined(const std::string& folder, const std::string& name) {
    const auto separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (folder.empty() || folder.back() == '/' || folder.back() == separator) return folder + name;
    return folder + separator + name;
}

// An entry whose outcome is told once its batch is finished, so that the
// failures are named in the order of the walk.
struct PendingEntry {
    std::string Path;     // as the disk spells it
    std::string Failure;  // a failure known before the batch, or empty
    std::size_t Data = HostWriteBatch::NoPredecessor;  // its files' numbers in the batch
    std::size_t Inf = HostWriteBatch::NoPredecessor;
    std::string DataShown;  // their paths, for messages
    std::string InfShown;
    std::uint64_t Length = 0;
};

class Extractor {
public:
    Extractor(const Disk& disk, int side, const std::vector<std::string>& names, FolderAtDepth top,
              const ExtractAllOptions& options, const ExtractionReport& report)
        : disk_(disk), side_(side), names_(names), options_(options), report_(report) {
        folders_.push_back(std::move(top));
    }

    void Visit(const WalkStep& step) {
        folders_.resize(static_cast<std::size_t>(step.Depth) + 1);  // the folders of directories finished go
        const bool isDirectory = IsDirectory(step.Entry);
        if (isDirectory && step.AlreadyEntered) return;  // its entries went where it was first entered
        if (isDirectory && step.TooDeep) return Fail(step, TooDeepReason);  // the walk does not enter it
        FolderAtDepth& into = folders_.back();
        if (!into.Folder) {
            Fail(step, "not written, since its folder " + into.Shown + " was refused");
            if (isDirectory) folders_.push_back({nullptr, into.Shown, into.WhyRefused, {}});
        } else if (isDirectory) {
            EnterFolder(step, into);
        } else {
            WriteFile(step, into);
        }
        if (batch_.Full() || pending_.size() >= HostWriteBatch::FileCap) FinishBatch();
    }

    // The summary once every entry's outcome is told.
    const ExtractAllSummary& Finish() {
        FinishBatch();
        return summary_;
    }

private:
    void EnterFolder(const WalkStep& step, FolderAtDepth& into) {
        const std::string name = into.Names.Take(step.Entry.Name);
        FolderAtDepth folder = Opened(into.Folder->Folder(name), Joined(into.Shown, name));
        if (!folder.Folder) Fail(step, folder.Shown + ": " + folder.WhyRefused);
        folders_.push_back(std::move(folder));  // into is not used after: it may move
    }

    void WriteFile(const WalkStep& step, FolderAtDepth& into) {
        const std::string name = into.Names.Take(step.Entry.Name, options_.WriteInf ? InfSuffix : "");
        if (!disk_.Holds(side_, step.Entry)) return Fail(step, std::string(PastEndOfImageReason));
        const ExistingTarget existing = options_.Force ? ExistingTarget::Replace : ExistingTarget::Keep;
        PendingEntry& entry = pending_.emplace_back();
        entry.Path = PathWithDiskNames(names_, step.Path());
        entry.Length = step.Entry.Length;
        entry.DataShown = Joined(into.Shown, name);
        // The bytes go straight from the image to the file, their CRC taken on the way for the .inf line.
        ByteFeed feed = EntryFeed(disk_, side_, step.Entry);
        std::uint16_t crc = 0;
        if (options_.WriteInf) {
            feed.Fill = [fill = std::move(feed.Fill), &crc](std::uint64_t offset, std::span<std::uint8_t> piece) {
                std::string why = fill(offset, piece);
                if (why.empty()) crc = Crc16Xmodem(piece, crc);
                return why;
            };
        }
        entry.Data = batch_.Add(into.Folder, name, feed, existing);
        if (!options_.WriteInf) return;

        const std::string infName = name + std::string(InfSuffix);
        const std::string text = FormatInfLine(step.Entry, disk_.Format().InfAddress, crc);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        entry.InfShown = Joined(into.Shown, infName);
        entry.Inf = batch_.Add(into.Folder, infName, bytes, existing, entry.Data);
    }

    void Fail(const WalkStep& step, const std::string& reason) {
        PendingEntry& entry = pending_.emplace_back();
        entry.Path = PathWithDiskNames(names_, step.Path());
        entry.Failure = reason;
    }

    // Puts the files of the batch in place and tells the outcome of every
    // entry waiting, in order. An entry is counted once: written when its
    // file and its .inf file (with --inf) both are, else failed.
    void FinishBatch() {
        const std::vector<Result<void>> outcomes = batch_.Finish();
        for (const PendingEntry& entry : pending_) {
            if (!entry.Failure.empty()) {
                Tell({entry.Path, entry.Failure, {}, {}});
            } else if (const Result<void>& data = outcomes[entry.Data]; !data) {
                Tell({entry.Path, {}, data.Why(), entry.DataShown});
            } else if (entry.Inf != HostWriteBatch::NoPredecessor && !outcomes[entry.Inf]) {
                Tell({entry.Path, {}, outcomes[entry.Inf].Why(), entry.InfShown});
            } else {
                ++summary_.Files;
                summary_.Bytes += entry.Length;
            }
        }
        pending_.clear();
    }

    void Tell(const ExtractionProblem& problem) {
        ++summary_.Failures;
        if (report_) report_(problem);
    }

    const Disk& disk_;
    int side_;
    const std::vector<std::string>& names_;  // the disk's in its file, before each path
    const ExtractAllOptions& options_;
    const ExtractionReport& report_;
    std::vector<FolderAtDepth> folders_;  // the folder of each depth of the walk, the target folder first
    HostWriteBatch batch_;
    std::vector<PendingEntry> pending_;  // the entries of the batch, in the order of the walk
    ExtractAllSummary summary_;
};

}  // namespace

ExtractAllTarget::ExtractAllTarget(const std::string& folder, const ExtractAllOptions& options, ExtractionReport report)
    : options_(options), report_(std::move(report)) {
    const FolderAtDepth top = Opened(HostFolder::Open(folder), folder);
    if (!top.Folder && report_) report_({folder, top.WhyRefused, {}, {}});
    folders_.emplace(std::vector<std::string>{}, Below{top.Folder, folder, top.WhyRefused, {}});
}

ExtractAllTarget::~ExtractAllTarget() = default;

// The folder that a chain of names leads to below the target folder: each
// made and opened relative to the one before, once; a refused one is told
// once, and refuses what would go below it.
ExtractAllTarget::Below& ExtractAllTarget::FolderOf(const std::vector<std::string>& chain) {
    if (const auto found = folders_.find(chain); found != folders_.end()) return found->second;
    std::vector<std::string> parentChain(chain.begin(), chain.end() - 1);
    Below& parent = FolderOf(parentChain);
    Below below{nullptr, parent.Shown, parent.WhyRefused, {}};
    if (parent.Folder) {
        const std::string name = parent.Names.Take(chain.back());
        FolderAtDepth opened = Opened(parent.Folder->Folder(name), Joined(parent.Shown, name));
        below = {std::move(opened.Folder), std::move(opened.Shown), std::move(opened.WhyRefused), {}};
        if (!below.Folder && report_) report_({below.Shown, below.WhyRefused, {}, {}});
    }
    return folders_.emplace(chain, std::move(below)).first->second;
}

void ExtractAllTarget::Add(const Disk& disk, const std::vector<int>& sides, const std::vector<std::string>& folders,
                           const std::vector<std::string>& names) {
    for (const int side : sides) {
        // Each drive of a double-sided disk goes to a folder of its number.
        std::vector<std::string> chain = folders;
        if (sides.size() > 1) chain.push_back(disk.Units()[static_cast<std::size_t>(side)].Name);
        const Below& below = FolderOf(chain);
        Extractor extractor(disk, side, names, {below.Folder, below.Shown, below.WhyRefused, {}}, options_, report_);
        disk.Walk(side, [&](const WalkStep& step) { extractor.Visit(step); });
        const ExtractAllSummary& sideSummary = extractor.Finish();
        summary_.Files += sideSummary.Files;
        summary_.Bytes += sideSummary.Bytes;
        summary_.Failures += sideSummary.Failures;
    }
}

ExtractAllSummary ExtractAll(const Disk& disk, const std::vector<int>& sides, const std::string& folder,
                             const ExtractAllOptions& options, const ExtractionReport& report) {
    ExtractAllTarget target(folder, options, report);
    target.Add(disk, sides, {}, {});
    return target.Summary();
}

}  // namespace nelkor
