// What a file holds: the disk images in it (the file itself, the members of
// an archive, the slots of an MMB file), each with the names that reach it
// from the file, what holds it, and its bytes, made when they are asked for.
// Layers that hold one image (gzip data, a recording of the disk's bit
// stream) are unwrapped on the way and take no name of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/ByteSource.h"
#include "model/Result.h"

namespace nelkor {

// A recording's sides, laid out one after another track by track as a
// double-sided image is, and so fixing the image's layout.
struct RecordedSides {
    int Sides = 1;
    std::uint32_t SectorsPerTrack = 0;
    std::string Reason;  // as a clause: "the recording holds 2 sides of 10 sectors a track"
};

// A file that sits beside an image and tells its geometry (the .dsc of an
// ADFS hard disc's .dat).
struct Sidecar {
    std::string Name;
    SharedBytes Bytes;
};

// The bytes of a disk image, made, with what the making found.
struct ImageBytes {
    SharedBytes Bytes;
    std::string FileName;              // the name its layout is guessed from: a member's, the file's without .gz
    std::vector<std::string> Layers;   // what held it, outermost first: "gzip data holding 204,800 bytes"
    std::optional<RecordedSides> Recorded;
    std::vector<std::string> Problems;  // what its recording lacks, one sentence each
    std::optional<Sidecar> Geometry;
};

struct HeldImage {
    std::vector<std::string> Names;  // from the file to it, outermost first; none for the file itself
    std::string Title;               // as its holder records it (an MMB slot's)
    std::string Status;              // as its holder records it ("read-only")
    std::string NotADisk;            // why it is listed and never read; empty for a disk image
    std::function<Result<ImageBytes>()> Open;  // its bytes; none where NotADisk
};

struct FileHoldings {
    std::vector<HeldImage> Items;     // in the order they lie in the file
    std::vector<std::string> Layers;  // what the file is, outermost first, where it holds several: "a zip archive of 3 members"
};

// What the bytes of the file called name hold. path, when the file is a
// host file, is where a sidecar beside it is looked for. Refused when a
// layer that holds everything fails (gzip data that will not inflate);
// a member or slot that fails is an item of its own, refused when opened.
Result<FileHoldings> ReadHoldings(SharedBytes file, std::string name, std::string path = {});

// Whether a name (in any case) is one that a disk image, or a file that
// holds disks, goes by: what an archive's members must be called to be
// read as disks, never guessed at by their bytes.
bool MayHoldDisks(std::string_view name);

// The extensions, without their point, of disk images and of the files
// that hold them: what a shell offers for an image.
std::vector<std::string> ImageExtensions();

}  // namespace nelkor
