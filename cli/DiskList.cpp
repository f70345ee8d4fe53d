/*
 * Writes the disks of a file as aligned text or as JSON. Both forms start from the same
 * ListDiskLines and number its lines from 1, so a number means the same disk in either. An empty
 * Format marks a line that was not read as a disk, and its Note then says why.
 */
#include "DiskList.h"

#include <algorithm>

#include "TerminalText.h"
#include "model/DiskLines.h"

namespace nelkor::cli {
namespace {

// Text wider than the column is left whole; without the test the unsigned subtraction would wrap
// to a huge length.
std::string Padded(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

void PrintDiskList(const DiskFile& file, const DiskOptions& options, std::ostream& out) {
    const DiskLines listed = ListDiskLines(file, options.SectorLayout);
    const std::size_t count = DisksIn(listed);
    // The count comes from DisksIn and the numbering from the lines, so they can differ, as with
    // the 2 disks in 3 lines of the header's example.
    out << ShownMessage(out, listed.Holder) << " holds " << count << ' ' << listed.Word << (count == 1 ? "" : "s") << ":\n";
    std::size_t namesWidth = 0;
    // Starts at 1 to leave room for the "-" that stands for an empty format.
    std::size_t formatWidth = 1;
    for (const DiskLine& disk : listed.Disks) {
        namesWidth = std::max(namesWidth, disk.Names.size());
        formatWidth = std::max(formatWidth, disk.Format.size());
    }
    const std::size_t numberWidth = std::to_string(listed.Disks.size()).size();
    for (std::size_t i = 0; i < listed.Disks.size(); ++i) {
        const DiskLine& disk = listed.Disks[i];
        // The names of members are the host's, the titles the disks': each shown as such.
        std::string line = std::string(numberWidth - std::to_string(i + 1).size(), ' ') + std::to_string(i + 1) + "  " +
                           ShownMessage(out, Padded(disk.Names, namesWidth)) + "  " +
                           Padded(disk.Format.empty() ? "-" : disk.Format, formatWidth);
        if (!disk.Title.empty()) line += "  " + ShownName(out, disk.Title);
        if (!disk.Note.empty()) {
            // After a format the note is an aside, in brackets; without one it is the reason and
            // stands bare.
            line += (disk.Format.empty() ? "  " : "  (") + ShownMessage(out, disk.Note) + (disk.Format.empty() ? "" : ")");
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
}

nlohmann::ordered_json DiskListJson(const DiskFile& file, const DiskOptions& options) {
    const DiskLines listed = ListDiskLines(file, options.SectorLayout);
    nlohmann::ordered_json json{{"holder", listed.Holder}, {"disks", nlohmann::ordered_json::array()}};
    for (std::size_t i = 0; i < listed.Disks.size(); ++i) {
        const DiskLine& disk = listed.Disks[i];
        nlohmann::ordered_json entry{{"number", i + 1}, {"name", disk.Names}};
        if (disk.Format.empty()) {
            // The keys tell the two kinds apart: an entry has either "not_read" or "format" with
            // "title", and the title is there even when empty.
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
