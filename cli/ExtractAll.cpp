#include "ExtractAll.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/HostFolder.h"
#include "text/HostNames.h"
#include "text/InfLine.h"
#include "Messages.h"

namespace nelkor::cli {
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
    Extractor(const Disk& disk, int side, FolderAtDepth top, const ExtractAllOptions& options, std::ostream& err)
        : disk_(disk), side_(side), options_(options), err_(err) {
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
        const Result<std::vector<std::uint8_t>> data = disk_.EntryData(side_, step.Entry);
        if (!data) return Fail(step, data.Reason());
        const ExistingTarget existing = options_.Force ? ExistingTarget::Replace : ExistingTarget::Keep;
        PendingEntry& entry = pending_.emplace_back();
        entry.Path = step.Path();
        entry.Length = step.Entry.Length;
        entry.DataShown = Joined(into.Shown, name);
        entry.Data = batch_.Add(into.Folder, name, *data, existing);
        if (!options_.WriteInf) return;

        const std::string infName = name + std::string(InfSuffix);
        // DFS writes the I/O processor's addresses sign-extended, ADFS as stored.
        const InfAddressRule addresses = disk_.Format() == DiskFormat::Dfs ? DfsInfAddress : StoredInfAddress;
        const std::string text = FormatInfLine(step.Entry, addresses, *data);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        entry.InfShown = Joined(into.Shown, infName);
        entry.Inf = batch_.Add(into.Folder, infName, bytes, existing, entry.Data);
    }

    void Fail(const WalkStep& step, const std::string& reason) {
        PendingEntry& entry = pending_.emplace_back();
        entry.Path = step.Path();
        entry.Failure = reason;
    }

    // Puts the files of the batch in place and tells the outcome of every
    // entry waiting, in order. An entry is counted once: written when its
    // file and its .inf file (with --inf) both are, else failed.
    void FinishBatch() {
        const std::vector<Result<void>> outcomes = batch_.Finish();
        for (const PendingEntry& entry : pending_) {
            if (!entry.Failure.empty()) {
                Tell(entry.Path, entry.Failure);
            } else if (const Result<void>& data = outcomes[entry.Data]; !data) {
                Tell(entry.Path, SaveFailure(data.Why(), entry.DataShown));
            } else if (entry.Inf != HostWriteBatch::NoPredecessor && !outcomes[entry.Inf]) {
                Tell(entry.Path, SaveFailure(outcomes[entry.Inf].Why(), entry.InfShown));
            } else {
                ++summary_.Files;
                summary_.Bytes += entry.Length;
            }
        }
        pending_.clear();
    }

    void Tell(const std::string& path, const std::string& reason) {
        ++summary_.Failures;
        Report(err_, path, reason);
    }

    const Disk& disk_;
    int side_;
    const ExtractAllOptions& options_;
    std::ostream& err_;
    std::vector<FolderAtDepth> folders_;  // the folder of each depth of the walk, the target folder first
    HostWriteBatch batch_;
    std::vector<PendingEntry> pending_;  // the entries of the batch, in the order of the walk
    ExtractAllSummary summary_;
};

}  // namespace

ExtractAllSummary ExtractAll(const Disk& disk, const std::vector<int>& sides, const std::string& folder,
                             const ExtractAllOptions& options, std::ostream& err) {
    const FolderAtDepth top = Opened(HostFolder::Open(folder), folder);
    if (!top.Folder) Report(err, folder, top.WhyRefused);
    ExtractAllSummary summary;
    for (const int side : sides) {
        // Each drive of a double-sided disk goes to a folder of its number,
        // made and opened relative to the target folder.
        FolderAtDepth into = top;
        if (sides.size() > 1 && top.Folder) {
            const std::string drive = std::to_string(Disk::DriveOf(side));
            into = Opened(top.Folder->Folder(drive), Joined(folder, drive));
            if (!into.Folder) Report(err, into.Shown, into.WhyRefused);
        }
        Extractor extractor(disk, side, std::move(into), options, err);
        disk.Walk(side, [&](const WalkStep& step) { extractor.Visit(step); });
        const ExtractAllSummary& sideSummary = extractor.Finish();
        summary.Files += sideSummary.Files;
        summary.Bytes += sideSummary.Bytes;
        summary.Failures += sideSummary.Failures;
    }
    return summary;
}

}  // namespace nelkor::cli
