#include "ExtractAll.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "Extraction.h"
#include "HostNames.h"
#include "InfFile.h"
#include "Messages.h"

namespace nelkor::cli {
namespace {

// A host folder that the entries of one directory go to.
struct HostFolder {
    std::filesystem::path Path;
    std::string WhyRefused;  // empty when entries can be written into it
    HostNameChooser Names;
};

// Makes the folder at path, or takes the folder already there; a symbolic
// link or any other file there is refused. The reason, or empty.
std::string MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return {};
    if (errno != EEXIST) return std::strerror(errno);
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) != 0) return std::strerror(errno);
    if (S_ISDIR(existing.st_mode)) return {};
    if (S_ISLNK(existing.st_mode)) return "is a symbolic link, which is not followed";
    return "exists and is not a folder";
}

class Extractor {
public:
    Extractor(const Disk& disk, int side, const std::filesystem::path& folder, std::string whyRefused,
              const ExtractAllOptions& options, std::ostream& err)
        : disk_(disk), side_(side), options_(options), err_(err) {
        folders_.push_back({folder, std::move(whyRefused), {}});
    }

    void Visit(const WalkStep& step) {
        folders_.resize(static_cast<std::size_t>(step.Depth) + 1);  // the folders of directories finished go
        const bool isDirectory = IsDirectory(step.Entry);
        if (isDirectory && step.AlreadyEntered) return;  // its entries went where it was first entered
        HostFolder& into = folders_.back();
        if (!into.WhyRefused.empty()) {
            Fail(step, "not written, since its folder " + into.Path.string() + " was refused");
            if (isDirectory) folders_.push_back({into.Path, into.WhyRefused, {}});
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
    void EnterFolder(const WalkStep& step, HostFolder& into) {
        const std::string path = (into.Path / into.Names.Take(step.Entry.Name)).string();
        std::string why = MakeFolder(path);
        if (!why.empty()) Fail(step, path + ": " + why);
        folders_.push_back({path, std::move(why), {}});
    }

    void WriteFile(const WalkStep& step, HostFolder& into) {
        const std::string name = into.Names.Take(step.Entry.Name, options_.WriteInf ? InfSuffix : "");
        const std::string path = (into.Path / name).string();
        const ExistingTarget existing = options_.Force ? ExistingTarget::Replace : ExistingTarget::Keep;
        const SaveResult saved = SaveEntry(disk_, side_, step.Entry, path, existing);
        if (!saved.Ok()) return Fail(step, SaveFailure(saved, path));
        ++summary_.Files;
        summary_.Bytes += step.Entry.Length;
        if (!options_.WriteInf) return;

        const std::string infPath = path + std::string(InfSuffix);
        const std::string text = InfLine(disk_, side_, step.Entry);
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        const SaveResult inf = WriteFileAtomically(infPath, bytes, existing);
        if (!inf.Ok()) Fail(step, SaveFailure(inf, infPath));
    }

    void Fail(const WalkStep& step, const std::string& reason) {
        ++summary_.Failures;
        Report(err_, step.Path(), reason);
    }

    const Disk& disk_;
    int side_;
    const ExtractAllOptions& options_;
    std::ostream& err_;
    std::vector<HostFolder> folders_;  // the folder of each depth of the walk, the target folder first
    ExtractAllSummary summary_;
};

}  // namespace

ExtractAllSummary ExtractAll(const Disk& disk, const std::vector<int>& sides, const std::filesystem::path& folder,
                             const ExtractAllOptions& options, std::ostream& err) {
    ExtractAllSummary summary;
    for (const int side : sides) {
        // Each drive of a double-sided disk goes to a folder of its number.
        const std::filesystem::path into = sides.size() > 1 ? folder / std::to_string(Disk::DriveOf(side)) : folder;
        std::string whyRefused = sides.size() > 1 ? MakeFolder(into.string()) : std::string();
        if (!whyRefused.empty()) Report(err, into.string(), whyRefused);
        Extractor extractor(disk, side, into, std::move(whyRefused), options, err);
        disk.Walk(side, [&](const WalkStep& step) { extractor.Visit(step); });
        summary.Files += extractor.Summary().Files;
        summary.Bytes += extractor.Summary().Bytes;
        summary.Failures += extractor.Summary().Failures;
    }
    return summary;
}

}  // namespace nelkor::cli
