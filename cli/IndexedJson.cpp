#include "IndexedJson.h"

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

std::string IndexedEntryLine(const IndexedEntry& entry) {
    const CatalogueEntry shown{entry.Path, entry.Attributes, entry.LoadAddress, entry.ExecAddress, entry.Length,
                               entry.StartSector};
    return entry.File + "  " + (entry.Disk.empty() ? "-" : entry.Disk) + "  " + DetailLine(shown);
}

}  // namespace nelkor::cli
