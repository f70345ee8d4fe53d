#include "DiskList.h"

#include <algorithm>

#include "TerminalText.h"
#include "text/DiskNames.h"

namespace nelkor::cli {
namespace {

struct ListedDisk {
    std::string Names;
    std::string Format;  // empty for what is no disk
    std::string Title;
    std::string Note;  // what its holder says of it, or why it is not read
};

struct Listed {
    std::string Holder;  // what holds them: "a zip archive of 3 members"
    std::string Word;    // what each is: "disk", "volume"
    std::vector<ListedDisk> Disks;
};

std::string NoteOf(const HeldImage& held) {
    std::string note = held.Status;
    if (!held.Title.empty()) note.append(note.empty() ? "" : ", ").append("titled " + held.Title + " in the index");
    return note;
}

Listed ListDisks(const DiskFile& file, const DiskOptions& options) {
    Listed listed{file.Layers().empty() ? "the file" : file.Layers().back(), "disk", {}};
    for (std::size_t item = 0; item < file.Items().size(); ++item) {
        const HeldImage& held = file.Items()[item];
        const std::string names = DiskNamesText(file.NamesOf(item));
        if (!held.NotADisk.empty()) {
            listed.Disks.push_back({DiskNamesText(held.Names), {}, {}, held.NotADisk});
            continue;
        }
        const Result<OpenedDisk> opened = file.OpenDisk(item, options.SectorLayout);
        if (!opened) {
            listed.Disks.push_back({names, {}, {}, opened.Reason()});
            continue;
        }
        const Disk& disk = opened->Read;
        if (disk.Format().UnitsListedApart && disk.Units().size() > 1) {
            if (file.Disks().size() == 1) {
                listed.Holder = std::string(disk.Format().Noun);
                listed.Word = std::string(disk.Format().UnitWord);
            }
            for (std::size_t unit = 0; unit < disk.Units().size(); ++unit) {
                std::vector<std::string> unitNames = file.NamesOf(item);
                unitNames.push_back(disk.Units()[unit].Name);
                listed.Disks.push_back({DiskNamesText(unitNames), std::string(disk.FormatName()),
                                        disk.List(static_cast<int>(unit), disk.RootSector()).Title, NoteOf(held)});
            }
            continue;
        }
        listed.Disks.push_back(
            {names, std::string(disk.FormatName()), disk.List(0, disk.RootSector()).Title, NoteOf(held)});
    }
    return listed;
}

std::size_t DisksIn(const Listed& listed) {
    return static_cast<std::size_t>(std::count_if(listed.Disks.begin(), listed.Disks.end(),
                                                  [](const ListedDisk& disk) { return !disk.Format.empty(); }));
}

std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

void PrintDiskList(const DiskFile& file, const DiskOptions& options, std::ostream& out) {
    const Listed listed = ListDisks(file, options);
    const std::size_t count = DisksIn(listed);
    out << ShownMessage(out, listed.Holder) << " holds " << count << ' ' << listed.Word << (count == 1 ? "" : "s") << ":\n";
    std::size_t namesWidth = 0;
    std::size_t formatWidth = 1;
    for (const ListedDisk& disk : listed.Disks) {
        namesWidth = std::max(namesWidth, disk.Names.size());
        formatWidth = std::max(formatWidth, disk.Format.size());
    }
    const std::size_t numberWidth = std::to_string(listed.Disks.size()).size();
    for (std::size_t i = 0; i < listed.Disks.size(); ++i) {
        const ListedDisk& disk = listed.Disks[i];
        // The names of members are the host's, the titles the disks': each shown as such.
        std::string line = std::string(numberWidth - std::to_string(i + 1).size(), ' ') + std::to_string(i + 1) + "  " +
                           ShownMessage(out, Padded(disk.Names, namesWidth)) + "  " +
                           Padded(disk.Format.empty() ? "-" : disk.Format, formatWidth);
        if (!disk.Title.empty()) line += "  " + ShownName(out, disk.Title);
        if (!disk.Note.empty()) {
            line += (disk.Format.empty() ? "  " : "  (") + ShownMessage(out, disk.Note) + (disk.Format.empty() ? "" : ")");
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

nlohmann::ordered_json DiskListJson(const DiskFile& file, const DiskOptions& options) {
    const Listed listed = ListDisks(file, options);
    nlohmann::ordered_json json{{"holder", listed.Holder}, {"disks", nlohmann::ordered_json::array()}};
    for (std::size_t i = 0; i < listed.Disks.size(); ++i) {
        const ListedDisk& disk = listed.Disks[i];
        nlohmann::ordered_json entry{{"number", i + 1}, {"name", disk.Names}};
        if (disk.Format.empty()) {
            entry["not_read"] = disk.Note;
        } else {
            entry["format"] = disk.Format;
            entry["title"] = disk.Title;
            if (!disk.Note.empty()) entry["note"] = disk.Note;
        }
        json["disks"].push_back(std::move(entry));
    }
    return json;
}

}  // namespace nelkor::cli
