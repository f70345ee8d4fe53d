// What differs between DFS and ADFS, in one table: the one place where the
// program chooses between the two formats. The Disk reads through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Catalogue.h"
#include "model/DiskImage.h"
#include "model/DiskSpace.h"
#include "model/LayoutChoice.h"
#include "model/SectorMap.h"

namespace nelkor {

struct FormatRules {
    std::string_view Name;     // "DFS" or "ADFS"
    std::uint32_t RootSector;  // where reading starts: the catalogue, or the root directory
    // The root's part of a path: ADFS "$", whose paths are parts joined by
    // points; DFS none, whose names ("$.LOADER") are whole paths.
    std::string_view RootName;
    // A name as one part of a path, as the path is typed back: ADFS escapes
    // the points and backslashes within it (EntryPath.h); a DFS name stands
    // as it is, without its trailing spaces.
    std::string (*WritePathPart)(std::string_view name);
    bool HasDirectories;  // ADFS: directories below the root; DFS: one flat catalogue
    TrackShape Tracks;  // of an interleaved image
    Listing (*Read)(const SectorReader& sectors, int side, std::uint32_t sector);
    DiskSpace (*ReadSpace)(const SectorReader& sectors, int side);
    LayoutCheck CheckLayout;  // none: the name's guess stands
};

const FormatRules& RulesFor(DiskFormat format);

}  // namespace nelkor
