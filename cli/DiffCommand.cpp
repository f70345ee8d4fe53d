/*
 * Compares the disks of two files and turns the outcome into an exit status. Each file is first
 * read into a list of DiskRecords, or gives a reason why it cannot be, and both lists must be
 * there before anything goes to out. The lists are then walked in step by position, so disks pair
 * up by order and not by name. Reasons go to err through Report, differences to out.
 */
#include "DiffCommand.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Messages.h"
#include "TerminalText.h"
#include "collection/DiskDiff.h"
#include "collection/DisksInFile.h"

namespace nelkor::cli {
namespace {

// Names compare ignoring case, as a path's names do.
bool SameName(std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so ":1" does not match ":17". The casts
    // matter: std::tolower is undefined for a negative char, which a name byte above 0x7F can be.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The disks of the file that the diff compares: every one, or the one named.
Result<std::vector<DiskRecord>> DisksToCompare(const std::string& path, const std::optional<std::string>& named,
                                               std::optional<Layout> layout) {
    std::vector<DiskRecord> disks;
    std::vector<std::string> names;
    // A name as --disk takes it, the colon before it left out or not.
    const std::optional<std::string> wanted =
        named ? std::optional(named->starts_with(':') ? *named : ":" + *named) : std::nullopt;
    const Result<FileHolding> holding =
        ForEachDiskIn(path, layout, TakeFiles::Every, HashFile::No, [&](const DiskInFile& disk) {
            // Kept for every disk, before the test of the name, so that the failure below can say
            // what the file does hold.
            names.push_back(disk.Name.empty() ? "the one disk" : disk.Name);
            // With --disk-a 2, wanted is ":2". A disk with an empty name matches no wanted name,
            // as that has at least its colon; it is kept only when none was named.
            if (!wanted || SameName(*wanted, disk.Name)) disks.push_back(RecordDisk(disk));
        });
    if (!holding) return Failure{holding.Reason()};
    for (const RefusedDisk& refused : holding->Refused) {
        // A disk left out would make the answer wrong: none is given.
        if (!wanted || SameName(*wanted, refused.Name)) return Failure{refused.Name + ": " + refused.Reason};
    }
    if (disks.empty()) {
        std::string there;
        // The separator goes before each name but the first: ":0" and ":2" give ":0, :2".
        for (const std::string& name : names) there += (there.empty() ? "" : ", ") + name;
        return Failure{"no disk " + *named + " in it; it holds " + there};
    }
    return disks;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Titles and paths are the disks' names, shown as a terminal takes them.
void WriteDifferences(const DiskDifferences& differences, std::ostream& out) {
    if (differences.Title) {
        // The pair holds the title before, then the one after. The quotes keep an empty title
        // visible, as in "" -> "GAMES".
        out << "title: " << Quoted(ShownName(out, differences.Title->first)) << " -> "
            << Quoted(ShownName(out, differences.Title->second)) << '\n';
    }
    if (differences.BootOption) {
        out << "boot option: " << differences.BootOption->first << " -> " << differences.BootOption->second << '\n';
    }
    for (const std::string& path : differences.Removed) out << "- " << ShownName(out, path) << '\n';
    for (const std::string& path : differences.Added) out << "+ " << ShownName(out, path) << '\n';
    for (const EntryChange& change : differences.Changed) {
        out << "~ " << ShownName(out, change.Path) << ":";
        // One path can have changed in several ways: the first follows the colon, the others a
        // comma, all on one line.
        for (std::size_t i = 0; i < change.What.size(); ++i) out << (i == 0 ? " " : ", ") << change.What[i];
        out << '\n';
    }
}

std::string DiskName(const DiskRecord& disk, std::ostream& out) {
    return disk.Name.empty() ? "-" : ShownName(out, disk.Name);
}

}  // namespace

int RunDiff(const DiffRequest& request, std::ostream& out, std::ostream& err) {
    const auto before = DisksToCompare(request.Before, request.DiskBefore, request.SectorLayout);
    // No return yet: the second file is read too, so that one run reports the trouble with both.
    if (!before) Report(err, request.Before, before.Reason());
    const auto after = DisksToCompare(request.After, request.DiskAfter, request.SectorLayout);
    if (!after) Report(err, request.After, after.Reason());
    if (!before || !after) return DiffTrouble;

    // One long list is enough to need headings; a single pair prints its differences without one.
    const bool several = before->size() > 1 || after->size() > 1;
    int status = DiffSame;
    // Going to the longer list's end reports disks without a partner: with 3 before and 2 after, i
    // = 2 gives a "- disk" line.
    const std::size_t pairs = std::max(before->size(), after->size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (i >= after->size()) {
            out << "- disk " << DiskName((*before)[i], out) << '\n';
        } else if (i >= before->size()) {
            out << "+ disk " << DiskName((*after)[i], out) << '\n';
        } else {
            const DiskDifferences differences = CompareDisks((*before)[i], (*after)[i]);
            // Skips the status below as well, so it stays DiffSame until a pair differs or a disk
            // has no partner.
            if (differences.Same()) continue;
            if (several) out << "disk " << DiskName((*before)[i], out) << " / " << DiskName((*after)[i], out) << ":\n";
            WriteDifferences(differences, out);
        }
        status = DiffDiffers;
    }
    return status;
}

}  // namespace nelkor::cli
