// Targets for the command line's tree and extract-all, on an image held in memory.
#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Checks.h"
#include "model/Disk.h"
#include "Messages.h"
#include "model/ExtractAll.h"
#include "FuzzTargets.h"
#include "ImageBuilder.h"
#include "Scratch.h"
#include "TreeCommand.h"

namespace nelkor::fuzz {
namespace {

namespace fs = std::filesystem;

// One step of the walk of a side, kept.
struct Step {
    // An index into the disk's units; Drive is the number DriveOf gives for it, which is the one
    // tree --json shows.
    int Side;
    int Drive;
    std::string Path;
    CatalogueEntry Entry;
    int Depth;
    // Set for a directory that the walk has come to before: tree adds a note to its line, and
    // extract-all makes no second folder for it.
    bool AlreadyEntered;
};

// Steps and the commands under test are given this same list, so both go over the sides in the
// same order.
std::vector<int> EverySide(const Disk& disk) {
    std::vector<int> sides;
    for (int side = 0; side < static_cast<int>(disk.Units().size()); ++side) sides.push_back(side);
    return sides;
}

// Both targets work out what they expect from this list, so they test what the commands make of
// the walk and not the walk itself.
std::vector<Step> Steps(const Disk& disk) {
    std::vector<Step> steps;
    for (const int side : EverySide(disk)) {
        disk.Walk(side, [&](const WalkStep& step) {
            steps.push_back({side, disk.DriveOf(side), step.Path(), step.Entry, step.Depth, step.AlreadyEntered});
        });
    }
    return steps;
}

// Every file below folder with its bytes; folders counted. Links are not
// followed, and there must be none.
struct HostTree {
    // Keyed by path with the folder included, so comparing two trees makes sense for readings of
    // the same folder at different times.
    std::map<fs::path, fixtures::Bytes> Files;
    std::size_t Folders = 0;
    bool operator==(const HostTree&) const = default;
};

HostTree ReadHostTree(const fs::path& folder) {
    HostTree tree;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        // Looks at the item itself. The plain status would follow a link to its target, and the
        // check below could never see one.
        const fs::file_status status = item.symlink_status();
        Require(!fs::is_symlink(status), "extract-all makes no symbolic link");
        if (fs::is_directory(status)) {
            // The iterator does not give the starting folder, so that one is not counted.
            ++tree.Folders;
        } else {
            Require(fs::is_regular_file(status), "extract-all makes folders and regular files only");
            tree.Files[item.path()] = fixtures::ReadFile(item.path());
        }
    }
    return tree;
}

// What a complete extract-all of the disk writes: the data of every file
// whose data lies inside the image, and a folder for every directory entered.
struct Expected {
    // Contents only, without host names, so the order has to be made the same on both sides; files
    // with equal bytes each keep their own element.
    std::vector<std::string> Data;  // sorted
    std::uint64_t Failures = 0;
    std::size_t Folders = 0;
};

Expected ExpectedExtraction(const Disk& disk, const std::vector<Step>& steps) {
    Expected expected;
    // A disk with one unit gets no drive folder, so its count starts at 0; with two units it
    // starts at 2.
    if (disk.Units().size() > 1) expected.Folders = disk.Units().size();  // one a drive
    for (const Step& step : steps) {
        if (IsDirectory(step.Entry)) {
            if (!step.AlreadyEntered) ++expected.Folders;
        } else if (const auto data = disk.EntryData(step.Side, step.Entry)) {
            // A result that holds no bytes still counts as a file, with an empty string for its
            // data.
            expected.Data.emplace_back(data->begin(), data->end());
        } else {
            ++expected.Failures;
        }
    }
    std::sort(expected.Data.begin(), expected.Data.end());
    return expected;
}

// Each NAME.inf beside a written file is one line of printable characters.
void RequireInfFiles(const HostTree& tree) {
    std::size_t sidecars = 0;
    for (const auto& [path, content] : tree.Files) {
        // An extracted file may itself be called something.inf, so the extension alone proves
        // nothing. With only FOO.inf and FOO.inf.inf in a folder, the first is skipped because
        // there is no FOO, and the second counts as the sidecar of the first.
        if (path.extension() != ".inf" || !tree.Files.contains(path.parent_path() / path.stem())) continue;
        ++sidecars;
        Require(!content.empty() && content.back() == '\n', "an .inf file ends with a line feed");
        // The range stops before the closing line feed, which the check above has shown to be
        // there; a line feed anywhere earlier fails.
        Require(std::all_of(content.begin(), content.end() - 1, [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; }),
                "an .inf file is one line of printable characters");
    }
    // Sidecars must be exactly half of all the files, so one file without its partner breaks the
    // count.
    Require(sidecars * 2 == tree.Files.size(), "every written file has its .inf file beside it");
}

}  // namespace

void CliTreeTarget(Input bytes) {
    const Disk disk = Disk::FromBytes(bytes, NameFor(bytes));
    // The expected output of both forms, text and JSON, is built from these steps.
    const std::vector<Step> steps = Steps(disk);

    std::ostringstream text;
    cli::PrintTree(disk, EverySide(disk), text);
    std::string expected;
    for (const Step& step : steps) {
        // DetailLine prints whatever Name holds, so a copy with the path in its place gives the
        // line wanted, with the numbers untouched.
        CatalogueEntry shown = step.Entry;
        shown.Name = step.Path;
        expected.append(DetailLine(shown));
        if (step.AlreadyEntered) expected.append("  ").append(cli::AlreadyListedNote);
        expected.append("\n");
    }
    Require(text.str() == expected, "tree prints each step's detail line under its path, in walk order");

    std::ostringstream json;
    cli::PrintTreeJson(disk, EverySide(disk), json);
    // The last argument, false, makes the parser return a discarded value instead of throwing, so
    // bad JSON is reported as a broken promise.
    const auto tree = nlohmann::json::parse(json.str(), nullptr, false);
    Require(!tree.is_discarded(), "tree --json prints valid JSON");
    Require(tree.at("format") == disk.FormatName(), "tree --json names the format");
    Require(tree.at("layout") == (disk.SectorLayout() == Layout::Interleaved ? "interleaved" : "linear"),
            "tree --json names the layout");
    // The title comes from side 0, even when the disk has more sides.
    Require(tree.at("title") == disk.List(0, disk.RootSector()).Title, "tree --json gives the root's title");
    const auto& entries = tree.at("entries");
    // Checked before the loop, which uses one index for both lists.
    Require(entries.size() == steps.size(), "tree --json has one object a step");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& entry = entries[i];
        const Step& step = steps[i];
        // A missing key also stops the run, because at throws for it.
        Require(entry.at("drive") == step.Drive && entry.at("path") == step.Path && entry.at("depth") == step.Depth &&
                    entry.at("already_listed") == step.AlreadyEntered && entry.at("name") == step.Entry.Name &&
                    entry.at("attributes") == step.Entry.Attributes && entry.at("load") == step.Entry.LoadAddress &&
                    entry.at("exec") == step.Entry.ExecAddress && entry.at("length") == step.Entry.Length &&
                    entry.at("start_sector") == step.Entry.StartSector &&
                    entry.at("is_directory") == IsDirectory(step.Entry),
                "tree --json gives each step's path and entry as read");
    }
}

// Extracts the disk three times into one folder: into it empty, again without force, and again
// with force. The first result is held against the expectation, and the later two against the
// first.
void CliExtractAllTarget(Input bytes) {
    const Disk disk = Disk::FromBytes(bytes, NameFor(bytes));
    const Expected expected = ExpectedExtraction(disk, Steps(disk));
    // A folder of its own inside the scratch folder, so that anything written outside it shows up
    // beside it.
    const fs::path folder = Scratch() / "out";
    fs::create_directory(folder);
    ExtractAllOptions options;
    options.WriteInf = bytes.size() % 2 == 1;  // either way, as the input falls
    std::ostringstream err;

    const ExtractAllSummary first = ExtractAll(disk, EverySide(disk), folder.string(), options, cli::ReportOn(err));
    for (const auto& item : fs::directory_iterator(Scratch().Path())) {
        Require(item.path() == folder, "extract-all writes inside its folder only");
    }
    const HostTree written = ReadHostTree(folder);
    // Failures count too: a file whose data runs outside the image must be reported and not passed
    // over.
    Require(first.Files == expected.Data.size() && first.Failures == expected.Failures,
            "extract-all writes every file inside the image and fails every other");
    Require(written.Folders == expected.Folders, "extract-all makes a folder for every directory entered");
    Require(written.Files.size() == first.Files * (options.WriteInf ? 2 : 1), "extract-all writes a file an entry");
    if (options.WriteInf) {
        RequireInfFiles(written);
    } else {
        // Without .inf files everything on the host is some entry's data, so the contents can be
        // compared as a whole. Sorting both lists leaves out the host names, which are not
        // predicted here.
        std::vector<std::string> data;
        std::uint64_t total = 0;
        for (const auto& [path, content] : written.Files) {
            data.emplace_back(content.begin(), content.end());
            total += content.size();
        }
        std::sort(data.begin(), data.end());
        Require(data == expected.Data && total == first.Bytes, "extract-all writes each file's bytes exactly");
    }

    // Again into the same folder: nothing is replaced without force, and with
    // force everything is, by the same bytes.
    const ExtractAllSummary again = ExtractAll(disk, EverySide(disk), folder.string(), options, cli::ReportOn(err));
    // Files written the first time are now refused: 3 written and 1 failed become 0 written and 4
    // failed.
    Require(again.Files == 0 && again.Failures == expected.Data.size() + expected.Failures,
            "extract-all without force replaces no file");
    Require(ReadHostTree(folder) == written, "extract-all without force leaves every file whole");
    options.Force = true;
    const ExtractAllSummary forced = ExtractAll(disk, EverySide(disk), folder.string(), options, cli::ReportOn(err));
    // Force lifts only the refusal to replace; entries whose data lies outside the image fail as
    // they did at first.
    Require(forced.Files == first.Files && forced.Failures == first.Failures, "extract-all with force replaces every file");
    Require(ReadHostTree(folder) == written, "extract-all with force writes the same files");
    // err gathers the reports of all three runs, so it may be empty only if none of them had a
    // failure.
    Require(err.str().empty() == (first.Failures + again.Failures + forced.Failures == 0),
            "extract-all names its failures");
    // Clears the folder so that no file of this input is in the way of a later one.
    fs::remove_all(folder);
}

}  // namespace nelkor::fuzz
