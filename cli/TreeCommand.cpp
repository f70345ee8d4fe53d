#include "TreeCommand.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EntryJson.h"
#include "JsonMembers.h"
#include "ExitStatus.h"
#include "Messages.h"
#include "TerminalText.h"
#include "text/DiskNames.h"

namespace nelkor::cli {
namespace {

constexpr int JsonIndent = 2;

void NoticeTooDeep(const WalkStep& step, const TooDeepNotice& tooDeep) {
    if (step.TooDeep && tooDeep) tooDeep(step);
}

// The head's fields of one disk: its format, layout, the drives walked and
// the title of the first one's root.
nlohmann::ordered_json DiskHead(const Disk& disk, const std::vector<int>& sides) {
    nlohmann::ordered_json head = DiskJson(disk);
    head["drives"] = nlohmann::ordered_json::array();
    for (const int side : sides) head["drives"].push_back(disk.DriveOf(side));
    if (disk.Format().UnitsListedApart) {
        head["volumes"] = nlohmann::ordered_json::array();
        for (const int side : sides) head["volumes"].push_back(disk.Units()[static_cast<std::size_t>(side)].Name);
    }
    head["title"] = disk.List(sides.front(), disk.RootSector()).Title;
    return head;
}

// The entries of a disk as the array of tree --json has them, each after
// the last one written (first tells whether one was). Each entry is written
// straight into text, as dump(JsonIndent) lays out an object two levels
// deep, and the text goes out in large pieces.
void PrintJsonEntries(const Disk& disk, const std::vector<int>& sides, const std::vector<std::string>& names,
                      std::ostream& out, bool& first, const TooDeepNotice& tooDeep) {
    constexpr std::size_t Piece = 64 * 1024;
    const std::string diskNames = names.empty() ? std::string() : DiskNamesText(names);
    TextBuffer text;
    for (const int side : sides) {
        const int drive = disk.DriveOf(side);
        const std::string* volume =
            disk.Format().UnitsListedApart ? &disk.Units()[static_cast<std::size_t>(side)].Name : nullptr;
        disk.Walk(side, [&](const WalkStep& step) {
            text.Append(first ? "\n    " : ",\n    ");  // two levels of JsonIndent
            first = false;
            JsonMembers entry(text, 2);
            if (!names.empty()) entry.String("disk", diskNames);
            entry.Number("drive", drive);
            if (volume) entry.String("volume", *volume);
            entry.String("path", PathWithDiskNames(names, step.Path()));
            entry.Number("depth", step.Depth);
            entry.Boolean("already_listed", step.AlreadyEntered);
            AppendEntryMembers(entry, step.Entry);
            entry.Close();
            if (text.Text().size() >= Piece || (step.TooDeep && tooDeep)) {
                out << text.Text();
                text.Clear();
            }
            NoticeTooDeep(step, tooDeep);
        });
    }
    out << text.Text();
}

// The document is the one that dump(JsonIndent) gives of the whole object:
// its head (every field but the entries) is dumped whole and left open,
// then each entry is dumped on its own as the walk reaches it.
void OpenEntries(const nlohmann::ordered_json& head, std::ostream& out) {
    std::string opening = JsonText(head, JsonIndent);
    opening.resize(opening.size() - 2);  // the closing "\n}"
    out << opening << ",\n" << std::string(JsonIndent, ' ') << "\"entries\": [";
}

void CloseEntries(bool first, std::ostream& out) {
    out << (first ? "]" : "\n" + std::string(JsonIndent, ' ') + "]") << "\n}\n";
}

// Opens each disk chosen in turn and hands it to read; a disk that will not
// open is named on err and makes the status 1.
int ForEachChosen(const DiskFile& file, const std::vector<DiskChoice>& chosen, const TreeRequest& request,
                  std::ostream& err, const std::function<void(const LoadedDisk&)>& read) {
    int status = ExitSuccess;
    for (const DiskChoice& choice : chosen) {
        const std::vector<std::string> names = file.NamesOf(choice.Item);
        const std::string subject = PathWithDiskNames(names, "").empty() ? request.Disk.Image
                                                                         : request.Disk.Image + ": " + DiskNamesText(names);
        Result<OpenedDisk> opened = OpenChoice(file, choice, request.Disk);
        if (!opened) {
            status = Refuse(err, subject, opened.Reason(), ExitFailure);
            continue;
        }
        const Result<std::vector<int>> sides = SidesToRead(opened->Read, choice, request.Disk, SidesByDefault::Every);
        if (!sides) return Refuse(err, subject, sides.Reason(), ExitUsage);
        WarnAbout(err, subject, *opened, Describes::Yes);
        read({names, std::move(*opened), *sides});
    }
    return status;
}

}  // namespace

void PrintTree(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep,
               const std::vector<std::string>& names) {
    for (const int side : sides) {
        disk.Walk(side, [&](const WalkStep& step) {
            CatalogueEntry shown = step.Entry;
            shown.Name = PathWithDiskNames(names, step.Path());
            out << ShownName(out, DetailLine(shown));
            if (step.AlreadyEntered) out << "  " << AlreadyListedNote;
            out << '\n';
            NoticeTooDeep(step, tooDeep);
        });
    }
}

void PrintTreeJson(const Disk& disk, const std::vector<int>& sides, std::ostream& out, const TooDeepNotice& tooDeep) {
    OpenEntries(DiskHead(disk, sides), out);
    bool first = true;
    PrintJsonEntries(disk, sides, {}, out, first, tooDeep);
    CloseEntries(first, out);
}

int RunTree(const TreeRequest& request, std::ostream& out, std::ostream& err) {
    const std::string& image = request.Disk.Image;
    const Result<DiskFile> file = OpenImage(request.Disk);
    if (!file) return Refuse(err, image, file.Reason(), ExitFailure);
    const Result<std::vector<DiskChoice>> chosen = ChooseDisks(*file, request.Disk);
    if (!chosen) return Refuse(err, image, chosen.Reason(), ExitUsage);

    int status = ExitSuccess;
    const auto tooDeepOn = [&](const LoadedDisk& loaded) -> TooDeepNotice {
        return [&, names = loaded.Names](const WalkStep& step) {
            Report(err, image + ": " + PathWithDiskNames(names, step.Path()), TooDeepReason);
            status = ExitFailure;
        };
    };
    if (!request.Json) {
        const int opened = ForEachChosen(*file, *chosen, request, err, [&](const LoadedDisk& loaded) {
            PrintTree(loaded.Read(), loaded.Sides, out, tooDeepOn(loaded), loaded.Names);
        });
        return opened != ExitSuccess ? opened : status;
    }

    // One disk: its own head, as it has always been. Several: the head names
    // each, read once for it, and every entry names its disk.
    nlohmann::ordered_json head;
    if (chosen->size() > 1 || file->Disks().size() > 1) {
        head["holder"] = file->Layers().empty() ? "the file" : file->Layers().back();
        head["disks"] = nlohmann::ordered_json::array();
    }
    const int opened = ForEachChosen(*file, *chosen, request, err, [&](const LoadedDisk& loaded) {
        nlohmann::ordered_json disk = DiskHead(loaded.Read(), loaded.Sides);
        if (!head.contains("disks")) {
            head = std::move(disk);
            return;
        }
        nlohmann::ordered_json named{{"disk", DiskNamesText(loaded.Names)}};
        named.update(disk);
        head["disks"].push_back(std::move(named));
    });
    if (head.is_null() || opened == ExitUsage) return opened;  // no disk to walk
    OpenEntries(head, out);
    bool first = true;
    std::ostringstream ignored;  // what the head's reading said is said once
    ForEachChosen(*file, *chosen, request, ignored, [&](const LoadedDisk& loaded) {
        PrintJsonEntries(loaded.Read(), loaded.Sides, loaded.Names, out, first, tooDeepOn(loaded));
    });
    CloseEntries(first, out);
    return opened != ExitSuccess ? opened : status;
}

}  // namespace nelkor::cli
