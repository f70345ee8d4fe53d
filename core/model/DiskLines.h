// The disks a file holds, one a line as the user chooses among them: the
// drives of a double-sided image, the volumes of an Opus disk, the slots of
// an MMB file, the members of a zip archive; each with the names a path
// gives it (text/DiskNames.h), its format and title, what its holder says
// of it, and where it is to be opened. Archive members that are no disk
// image are listed too, with why. The command line lists these, the window
// offers them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/DiskFile.h"

namespace nelkor {

struct DiskLine {
    std::string Names;   // as a path writes them: ":2", ":elite\.ssd"; empty for the file's one disk
    std::string Format;  // empty for what is no disk, or cannot be opened
    std::string Title;
    std::string Note;    // what its holder says of it, or why it is not read
    std::size_t Item = 0;  // in the file's Items()
    int Unit = 0;          // the catalogue on the disk opened: a number of its Units()
};

struct DiskLines {
    std::string Holder;  // what holds them: "a zip archive of 3 members", "the file"
    std::string Word;    // what each is: "disk", "volume"
    std::vector<DiskLine> Disks;
};

// Which catalogues of a disk are lines of their own: the volumes that its
// format lists apart (as list and info do), or every drive and volume (as
// the window offers them, one catalogue on show at a time).
enum class UnitLines { ListedApart, Each };

DiskLines ListDiskLines(const DiskFile& file, std::optional<Layout> layout = std::nullopt,
                        UnitLines units = UnitLines::ListedApart);

// The lines that are disks to open: those with a format.
std::size_t DisksIn(const DiskLines& choices);

}  // namespace nelkor
