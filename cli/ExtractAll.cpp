#include "ExtractAll.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "CatalogueWalk.h"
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
    Extractor(const DiskImage& image, const std::string& folder, const ExtractAllOptions& options, std::ostream& err)
        : image_(image), options_(options), err_(err) {
        std::string why;
        HostFolder top = HostFolder::Open(folder, why);
        if (!why.empty()) Report(err_, folder, why);
        folders_.push_back({std::move(top), folder, std::move(why), {}});
    }

    void Visit(const WalkStep& step) {
        folders_.resize(static_cast<std::size_t>(step.Depth) + 1);  // the folders of directories finished go
        const bool isDirectory = IsDirectory(step.Entry);
        if (isDirectory && step.AlreadyEntered) return;  // its entries went where it was first entered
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
        if (!EntryFitsImage(image_, step.Entry)) return Fail(step, std::string(PastEndOfImageReason));
        const ExistingTarget existing = options_.Force ? ExistingTarget::Replace : ExistingTarget::Keep;
        const SaveResult saved = into.Folder.WriteFile(name, EntryData(image_, step.Entry), existing);
        if (!saved.Ok()) return Fail(step, SaveFailure(saved, shown));
        ++summary_.Files;
        summary_.Bytes += step.Entry.Length;
        if (!options_.WriteInf) return;

        const std::string infName = name + std::string(InfSuffix);
        const std::string text = InfLine(step.Entry);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        const SaveResult inf = into.Folder.WriteFile(infName, bytes, existing);
        if (!inf.Ok()) Fail(step, SaveFailure(inf, Joined(into.Shown, infName)));
    }

    void Fail(const WalkStep& step, const std::string& reason) {
        ++summary_.Failures;
        Report(err_, step.Path, reason);
    }

    const DiskImage& image_;
    const ExtractAllOptions& options_;
    std::ostream& err_;
    std::vector<FolderAtDepth> folders_;  // the folder of each depth of the walk, the target folder first
    ExtractAllSummary summary_;
};

}  // namespace

ExtractAllSummary ExtractAll(const DiskImage& image, char diskType, const std::string& folder,
                             const ExtractAllOptions& options, std::ostream& err) {
    Extractor extractor(image, folder, options, err);
    WalkCatalogue(image, diskType, [&](const WalkStep& step) { extractor.Visit(step); });
    return extractor.Summary();
}

}  // namespace nelkor::cli
