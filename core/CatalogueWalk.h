// Every entry reachable from the root of a disk, depth first, in slot order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Catalogue.h"
#include "DiskImage.h"

namespace nelkor {

struct WalkStep {
    std::string Path;  // "$.LIBRARY.Fonts" on ADFS, the entry's name on DFS; trailing spaces removed from each part
    CatalogueEntry Entry;
    int Depth = 0;               // 0 for the entries of the root or of a DFS catalogue
    bool AlreadyEntered = false;  // a directory whose sector was entered before: listed, not entered again
};

// A name with its trailing spaces removed, as a path part.
std::string PathPart(const std::string& name);

// Calls visit for every entry reachable from the root, the entries of a
// directory right after the directory's own entry. Every entry that passes
// IsDirectory is entered unless its sector has been entered before (the
// root's included), so the walk ends whatever the pointers, and its cost grows
// with the directories entered. diskType other than 'A' walks the DFS catalogue.
void WalkCatalogue(const DiskImage& image, char diskType, const std::function<void(const WalkStep&)>& visit);

}  // namespace nelkor
