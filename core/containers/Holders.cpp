#include "containers/Holders.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "containers/ContainerText.h"
#include "containers/Gzip.h"
#include "containers/HfeFile.h"
#include "containers/HfeRecording.h"
#include "containers/Mmb.h"
#include "containers/ZipDirectory.h"
#include "containers/ZipMember.h"

namespace nelkor {
namespace {

HolderMatch Known(const Recognition& recognition) { return {recognition.Recognised(), recognition.Reason}; }

// gzip data, known by its magic whatever the name; it holds the image of
// the name without its ".gz".
HolderMatch RecogniseGzip(const ByteSource& bytes) { return Known(RecognizeGzip(bytes)); }

Result<ImageBytes> UnwrapGzip(const SharedBytes& bytes, std::string_view name) {
    Result<GzipContents> contents = InflateGzip(*bytes);
    if (!contents) return Failure{contents.Reason()};
    std::string inner(name);
    std::string lower(inner);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    if (lower.ends_with(".gz") && inner.size() > 3) inner.resize(inner.size() - 3);
    return ImageBytes{std::move(contents->Bytes), std::move(inner), {}, {}, {}, {}};
}

// A recording of the disk's bit stream (HFE), known by its signature
// whatever the name: each side's sectors decoded from FM and MFM tracks,
// two sides laid out track by track as a double-sided image is; every
// sector missing or failing its CRC reads as zeros and is told.
HolderMatch RecogniseHfe(const ByteSource& bytes) { return Known(RecognizeHfe(bytes)); }

Result<ImageBytes> UnwrapHfe(const SharedBytes& bytes, std::string_view name) {
    Result<RecordedDisk> disk = ReadHfeRecording(*bytes);
    if (!disk) return disk.Why();
    if (disk->Sides.empty()) return Failure{"the recording holds no side"};
    const RecordedSide& first = disk->Sides.front();
    const bool twoSides = disk->Sides.size() > 1;
    ImageBytes image;
    image.Bytes = BytesInMemory(twoSides ? InterleaveSides(first, disk->Sides[1]) : first.Image);
    image.FileName = std::string(name);
    image.Recorded = RecordedSides{static_cast<int>(disk->Sides.size()), static_cast<std::uint32_t>(first.SectorsPerTrack),
                                   "as the recording holds it: " + Counted(disk->Sides.size(), "side") + " of " +
                                       Counted(static_cast<std::uint64_t>(first.SectorsPerTrack), "sector") + " a track"};
    for (const RecordingProblem& problem : disk->Problems) image.Problems.push_back(problem.Words);
    return image;
}

// A zip archive: each member named as a disk image, or as a file that holds
// disks, is one; the others are listed as what they are, never guessed at.
HolderMatch RecogniseZip(const ByteSource& bytes) { return Known(RecognizeZip(bytes)); }

Result<std::vector<ArchiveChild>> ZipChildren(const SharedBytes& bytes) {
    Result<std::vector<ZipMember>> members = ReadZipDirectory(*bytes);
    if (!members) return Failure{members.Reason()};
    std::vector<ArchiveChild> children;
    for (const ZipMember& member : *members) {
        if (member.IsFolder()) continue;
        ArchiveChild child{member.Name, {}, {}, {}, [bytes, member]() { return ReadZipMember(bytes, member); }};
        if (!MayHoldDisks(member.Name)) child.NotADisk = "not a disk image, by its name";
        children.push_back(std::move(child));
    }
    return children;
}

// An MMB file: each slot that holds a disk is one, named by its number and
// titled as the index has it; a slot that holds none is listed when the
// index still gives it a title.
HolderMatch RecogniseMmb(const ByteSource& bytes) { return Known(RecognizeMmb(bytes)); }

std::string StatusWords(const MmbSlot& slot) {
    switch (slot.Status) {
        case MmbSlotStatus::ReadOnly:
            return "read-only";
        case MmbSlotStatus::ReadWrite:
            return "read-write";
        case MmbSlotStatus::Unformatted:
            return "unformatted";
        case MmbSlotStatus::Invalid:
            return "invalid";
        case MmbSlotStatus::Unknown:
            break;
    }
    return "status " + HexByte(slot.StatusByte);
}

Result<std::vector<ArchiveChild>> MmbChildren(const SharedBytes& bytes) {
    Result<MmbFile> mmb = ReadMmb(bytes);
    if (!mmb) return Failure{mmb.Reason()};
    std::vector<ArchiveChild> children;
    for (const MmbSlot& slot : mmb->Slots) {
        if (!slot.HoldsDisk() && slot.Title.empty()) continue;
        ArchiveChild child{std::to_string(slot.Number), slot.Title, StatusWords(slot), {}, {}};
        if (slot.BytesHeld < MmbSlotSize) {
            child.Status += ", cut short: the file holds " + Grouped(slot.BytesHeld) + " of its " + Counted(MmbSlotSize, "byte");
        }
        if (!slot.HoldsDisk()) {
            child.NotADisk = "a slot marked " + StatusWords(slot);
        } else {
            child.Open = [image = slot.Image]() -> Result<SharedBytes> { return image; };
        }
        children.push_back(std::move(child));
    }
    return children;
}

// The rows, in the order they are tried: an archive's bytes are known by
// their magic before an MMB file, which has none, is tried.
const std::array<UnwrappedLayer, 2> Layers{{
    {".gz", true, RecogniseGzip, UnwrapGzip},
    {".hfe", false, RecogniseHfe, UnwrapHfe},
}};
const std::array<ArchiveKind, 2> Archives{{
    {".zip", "member", RecogniseZip, ZipChildren},
    {".mmb", "slot", RecogniseMmb, MmbChildren},
}};

}  // namespace

std::span<const UnwrappedLayer> UnwrappedLayers() { return Layers; }
std::span<const ArchiveKind> ArchiveKinds() { return Archives; }

}  // namespace nelkor
