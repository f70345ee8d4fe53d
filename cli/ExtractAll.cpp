#include "ExtractAll.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Extraction.h"
#include "HostFolder.h"
#include "HostNames.h"
#include "InfFile.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

// The host folder that the entries of one directory go to, held open.
struct FolderAtDepth {
    HostFolder Folder;       // open unless refused
    std::string Shown;       // its path, for messages only: writing goes through Folder
    std::string WhyRefused;  // empty when entries can be written into it
    HostNameChooser Names;
};

// A name in a folder as messages show it.
std::string Joined(const std::string& folder, const std::string& name) {
    const auto separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (folder.empty() || folder.back() == '/' || folder.back() == separator) return folder + name;
    return folder + separator + name;
}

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
        if (!into.WhyRefused.empty()) {
            Fail(step, "not written, since its folder " + into.Shown + " was refused");
            if (isDirectory) folders_.push_back({HostFolder(), into.Shown, into.WhyRefused, {}});
            return;
        }
        if (isDirectory) {
            EnterFolder(step, into);
        } else {
            WriteFile(step, into);
        }
    }

    const ExtractAllSummary& Summary() const { return summary_; }

private:
    void EnterFolder(const WalkStep& step, FolderAtDepth& into) {
        const std::string name = into.Names.Take(step.Entry.Name);
        std::string shown = Joined(into.Shown, name);
        std::string why;
        HostFolder folder = into.Folder.Folder(name, why);
        if (!why.empty()) Fail(step, shown + ": " + why);
        folders_.push_back({std::move(folder), std::move(shown), std::move(why), {}});
    }

    void WriteFile(const WalkStep& step, FolderAtDepth& into) {
        const std::string name = into.Names.Take(step.Entry.Name, options_.WriteInf ? InfSuffix : "");
        const std::string shown = Joined(into.Shown, name);
        const Result<std::vector<std::uint8_t>> data = disk_.EntryData(side_, step.Entry);
        if (!data) return Fail(step, data.Reason());
        const ExistingTarget existing = options_.Force ? ExistingTarget::Replace : ExistingTarget::Keep;
        const SaveResult saved = into.Folder.WriteFile(name, *data, existing);
        if (!saved.Ok()) return Fail(step, SaveFailure(saved, shown));
        ++summary_.Files;
        summary_.Bytes += step.Entry.Length;
        if (!options_.WriteInf) return;

        const std::string infName = name + std::string(InfSuffix);
        const std::string text = InfLine(disk_, side_, step.Entry);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        const SaveResult inf = into.Folder.WriteFile(infName, bytes, existing);
        if (!inf.Ok()) Fail(step, SaveFailure(inf, Joined(into.Shown, infName)));
    }

    void Fail(const WalkStep& step, const std::string& reason) {
        ++summary_.Failures;
        Report(err_, step.Path(), reason);
    }

    const Disk& disk_;
    int side_;
    const ExtractAllOptions& options_;
    std::ostream& err_;
    std::vector<FolderAtDepth> folders_;  // the folder of each depth of the walk, the target folder first
    ExtractAllSummary summary_;
};

}  // namespace

ExtractAllSummary ExtractAll(const Disk& disk, const std::vector<int>& sides, const std::string& folder,
                             const ExtractAllOptions& options, std::ostream& err) {
    std::string whyNotOpen;
    HostFolder top = HostFolder::Open(folder, whyNotOpen);
    if (!whyNotOpen.empty()) Report(err, folder, whyNotOpen);
    ExtractAllSummary summary;
    for (const int side : sides) {
        // Each drive of a double-sided disk goes to a folder of its number,
        // made and opened relative to the target folder.
        FolderAtDepth into{HostFolder(), folder, whyNotOpen, {}};
        if (sides.size() > 1 && whyNotOpen.empty()) {
            const std::string drive = std::to_string(Disk::DriveOf(side));
            into.Shown = Joined(folder, drive);
            into.Folder = top.Folder(drive, into.WhyRefused);
            if (!into.WhyRefused.empty()) Report(err, into.Shown, into.WhyRefused);
        } else {
            into.Folder = std::move(top);  // one side: the loop runs once
        }
        Extractor extractor(disk, side, std::move(into), options, err);
        disk.Walk(side, [&](const WalkStep& step) { extractor.Visit(step); });
        summary.Files += extractor.Summary().Files;
        summary.Bytes += extractor.Summary().Bytes;
        summary.Failures += extractor.Summary().Failures;
    }
    return summary;
}

}  // namespace nelkor::cli
