/*
 * Ties each target's name to the function that runs it, in one table built at compile time. A
 * caller either takes the whole table as a span or asks for one target by its exact name.
 */
#include "FuzzTargets.h"

#include <array>
#include <stdexcept>
#include <string>

namespace nelkor::fuzz {
namespace {

// A target declared in the header is reached by name, or by a loop over Targets(), only once it
// has a row here.
constexpr std::array AllTargets{
    Target{"detect_format", DetectFormatTarget},
    Target{"dfs_catalogue", DfsCatalogueTarget},
    Target{"adfs_root", AdfsRootTarget},
    Target{"adfs_walk", AdfsWalkTarget},
    Target{"entry_lines", EntryLinesTarget},
    Target{"extract_entries", ExtractEntriesTarget},
    Target{"layout_choice", LayoutChoiceTarget},
    Target{"views", ViewsTarget},
    Target{"cli_tree", CliTreeTarget},
    Target{"cli_extract_all", CliExtractAllTarget},
    Target{"gzip", GzipTarget},
    Target{"zip", ZipTarget},
    Target{"mmb", MmbTarget},
    Target{"hfe_recording", HfeRecordingTarget},
    Target{"held_disks", HeldDisksTarget},
    Target{"pictures", PicturesTarget},
};

}  // namespace

std::span<const Target> Targets() { return AllTargets; }

// The reference points into the static table, so it stays valid after the call.
const Target& FindTarget(std::string_view name) {
    for (const Target& target : AllTargets) {
        if (target.Name == name) return target;
    }
    throw std::invalid_argument("no fuzz target named " + std::string(name));
}

}  // namespace nelkor::fuzz
