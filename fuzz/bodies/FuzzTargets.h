// The fuzz targets: each takes arbitrary bytes as a disk image and runs one
// thing a user can make the program do with it, checking what the readers
// promise. Plain functions, so that the libFuzzer wrappers stay thin and the
// normal test suite can replay kept inputs through the same code.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nelkor::fuzz {

using Input = std::span<const std::uint8_t>;

// Format detection and the zero-padded view of the image.
void DetectFormatTarget(Input bytes);
// The DFS catalogue in sectors 0 and 1, and a second one in sectors 2 and 3.
void DfsCatalogueTarget(Input bytes);
// The ADFS root directory at sector 2, and going up from it.
void AdfsRootTarget(Input bytes);
// Every directory reachable by entering and going up, within a bound, and the
// catalogue walk against that reachable set.
void AdfsWalkTarget(Input bytes);
// ListLine and DetailLine of every entry that either reader makes of the bytes.
void EntryLinesTarget(Input bytes);
// Saving every reachable entry to a scratch folder.
void ExtractEntriesTarget(Input bytes);
// The layout chosen for every name and request, and interleaved images read
// against the linear disks they were made from.
void LayoutChoiceTarget(Input bytes);
// Every view of the bytes taken as an entry: each kind, dialect, form and
// charset, the cross-references, and the choice of view.
void ViewsTarget(Input bytes);
// The command line's tree, as text and as JSON.
void CliTreeTarget(Input bytes);
// The command line's extract-all into a scratch folder, again without and with force.
void CliExtractAllTarget(Input bytes);

// gzip data inflated, against zlib's own reading of one member.
void GzipTarget(Input bytes);
// A zip archive's directory and its first members read.
void ZipTarget(Input bytes);
// An MMB's recognition and index, as it is and stretched to its stated size.
void MmbTarget(Input bytes);
// An HFE recording read into each side's sectors.
void HfeRecordingTarget(Input bytes);
// What the bytes hold as a file of disks: each disk found again by its
// names, and opened.
void HeldDisksTarget(Input bytes);

// The bytes drawn as a MODE 7 page and as a bitmap screen, and the mode
// told by a load address and length; a row of the page read back from its
// PNG file.
void PicturesTarget(Input bytes);

struct Target {
    std::string_view Name;
    void (*Run)(Input bytes);
};

// Every target, by the name of its fuzzer and of its folder under fuzz/corpus.
std::span<const Target> Targets();
// The target of that name; throws std::invalid_argument for an unknown name.
const Target& FindTarget(std::string_view name);

}  // namespace nelkor::fuzz
