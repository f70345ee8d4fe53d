#include "EntryJson.h"

namespace nelkor::cli {

nlohmann::ordered_json DiskJson(const Disk& disk) {
    return {{"format", disk.FormatName()}, {"layout", LayoutName(disk.SectorLayout())}};
}

nlohmann::ordered_json EntryJson(const CatalogueEntry& entry) {
    return {
        {"name", entry.Name},
        {"attributes", entry.Attributes},
        {"load", entry.LoadAddress},
        {"exec", entry.ExecAddress},
        {"length", entry.Length},
        {"start_sector", entry.StartSector},
        {"is_directory", IsDirectory(entry)},
    };
}

}  // namespace nelkor::cli
