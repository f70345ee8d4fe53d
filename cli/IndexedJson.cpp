/*
 * Turns rows of the index into output, either as a JSON object for an entry or as one line of text
 * for an entry or a disk. The two line functions share a prefix of file and disk, so their columns
 * agree.
 */
#include "IndexedJson.h"

#include "TerminalText.h"
#include "collection/DiskRecord.h"
#include "model/Catalogue.h"

namespace nelkor::cli {

nlohmann::ordered_json IndexedEntryJson(const IndexedEntry& entry) {
    return {
        {"file", entry.File},
        {"disk", entry.Disk},
        {"format", entry.Format},
        {"title", entry.Title},
        {"path", entry.Path},
        {"name", entry.Name},
        {"directory", entry.Directory},
        {"attributes", entry.Attributes},
        {"load", entry.LoadAddress},
        {"exec", entry.ExecAddress},
        {"length", entry.Length},
        {"start_sector", entry.StartSector},
        {"inf_crc", entry.InfCrc ? nlohmann::ordered_json(*entry.InfCrc) : nlohmann::ordered_json()},
        {"sha1", entry.Hash ? nlohmann::ordered_json(HexDigest(*entry.Hash)) : nlohmann::ordered_json()},
    };
}

namespace {

std::string FileAndDisk(const std::string& file, const std::string& disk, std::ostream& out) {
    return ShownMessage(out, file) + "  " + (disk.empty() ? "-" : ShownName(out, disk)) + "  ";
}

}  // namespace

std::string IndexedEntryLine(const IndexedEntry& entry, std::ostream& out) {
    // The path stands in the name's position, so DetailLine prints the entry's full path where a
    // disk listing has its name.
    const CatalogueEntry shown{entry.Path, entry.Attributes, entry.LoadAddress, entry.ExecAddress, entry.Length,
                               entry.StartSector};
    return FileAndDisk(entry.File, entry.Disk, out) + ShownName(out, DetailLine(shown));
}

std::string IndexedDiskLine(const IndexedDisk& disk, std::ostream& out) {
    return FileAndDisk(disk.File, disk.Disk, out) + "[" + disk.Format + "] " + ShownName(out, disk.Title);
}

}  // namespace nelkor::cli
