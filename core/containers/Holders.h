// The kinds of file that hold disks, in two tables: the layers that hold
// one image and are unwrapped (gzip data, a recording of the disk's bit
// stream), and the archives whose members or slots are disks of their own
// (zip archives, MMB files). Each kind is a row: how it is known by its
// bytes, and what it gives. HeldDisks.cpp walks them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "containers/HeldDisks.h"

namespace nelkor {

// What a kind's recognition says of bytes: known, and what they are in
// words ("gzip data holding 204,800 bytes"), or not.
struct HolderMatch {
    bool Known = false;
    std::string What;
};

struct UnwrappedLayer {
    std::string_view Extension;  // what its files are called: ".gz"
    bool NamesWhatItHolds;       // its files are named as what they hold, and the extension: "elite.ssd.gz"
    HolderMatch (*Recognise)(const ByteSource& bytes);
    // The image it holds; FileName, Layers and the rest as far as this layer knows them.
    Result<ImageBytes> (*Unwrap)(const SharedBytes& bytes, std::string_view name);
};

// One member or slot of an archive.
struct ArchiveChild {
    std::string Name;      // as a path names it: "elite.ssd", "17"
    std::string Title;     // as the archive records it
    std::string Status;
    std::string NotADisk;  // why it is never read as a disk, or empty
    std::function<Result<SharedBytes>()> Open;  // its bytes, where it has any (a disk's; a sidecar's)
};

struct ArchiveKind {
    std::string_view Extension;  // what its files are called: ".zip"
    std::string_view ChildWord;  // what it calls each of them: "member", "slot"
    HolderMatch (*Recognise)(const ByteSource& bytes);
    // Every member or slot, in order; refused when the archive's own records cannot be read.
    Result<std::vector<ArchiveChild>> (*Children)(const SharedBytes& bytes);
};

std::span<const UnwrappedLayer> UnwrappedLayers();
std::span<const ArchiveKind> ArchiveKinds();

}  // namespace nelkor
