// Targets for the readers: format detection, the DFS catalogue, the ADFS
// root and the text lines of entries.
#include <algorithm>
#include <array>

#include "AdfsDirectory.h"
#include "Checks.h"
#include "DfsCatalogue.h"
#include "DiskImage.h"
#include "FuzzTargets.h"

namespace nelkor::fuzz {
namespace {

// Where the readers look, from the image's first byte.
constexpr std::size_t SignatureAt = 0x201;
constexpr std::size_t DfsCatalogueBytes = 0x200;
constexpr std::size_t RootAt = 0x200;
constexpr std::size_t DirectoryBytes = 0x4EC;
constexpr std::size_t FirstSlot = 0x005;
constexpr std::size_t SlotSize = 26;
constexpr std::size_t ParentPointer = 0x4D6;

// Bytes out of the view at pos match the input, and read 0x00 past its end.
void RequireView(const DiskImage& image, Input bytes, std::uint64_t pos, std::uint64_t length) {
    std::array<std::uint8_t, 16> out;
    out.fill(0xA5);
    image.CopyOut(pos, out);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool inside = pos < bytes.size() && i < bytes.size() - pos;
        const std::uint8_t expected = inside ? bytes[static_cast<std::size_t>(pos) + i] : 0;
        Require(out[i] == expected, "CopyOut gives the image's bytes, then 0x00 past its end");
        Require(image.ByteAt(pos + i) == (pos + i < bytes.size() ? bytes[static_cast<std::size_t>(pos + i)] : 0),
                "ByteAt gives the image's byte, or 0x00 past its end");
    }
    const bool contained = length <= bytes.size() && pos <= bytes.size() - length;
    Require(image.Contains(pos, length) == contained, "Contains tells whether the bytes lie inside the image");
}

}  // namespace

void DetectFormatTarget(Input bytes) {
    const DiskImage image = DiskImage::FromBytes(bytes);
    Require(image.Held() && image.Size() == bytes.size(), "the image holds exactly the input's bytes");

    constexpr std::array<std::uint8_t, 4> signature{'H', 'u', 'g', 'o'};
    const bool hasSignature = bytes.size() >= SignatureAt + signature.size() &&
                         std::equal(signature.begin(), signature.end(), bytes.begin() + SignatureAt);
    const DiskFormat format = DetectFormat(image);
    Require(format.DiskType == (hasSignature ? AdfsDisk : DfsDisk), "ADFS exactly when bytes 0x201 to 0x204 are Hugo");
    Require(format.CurrentDir == (hasSignature ? AdfsRootSector : 0), "reading starts at the root, or at 0 for DFS");

    // Positions and lengths taken from the input: far past the end, across it and inside.
    const std::vector<std::uint8_t> head = Padded(bytes.first(std::min<std::size_t>(bytes.size(), 16)), 16);
    const std::uint64_t pos = Little(head, 0, 8);
    const std::uint64_t length = Little(head, 8, 8);
    const std::uint64_t size = bytes.size();
    for (const std::uint64_t at : {pos, pos % (size + 1), size, size - std::min<std::uint64_t>(size, 8)}) {
        RequireView(image, bytes, at, length);
        RequireView(image, bytes, at, length % (size + 2));
    }
}

void DfsCatalogueTarget(Input bytes) {
    const DiskImage image = DiskImage::FromBytes(bytes);
    Catalogue catalogue;
    ReadDfsCatalogue(image, catalogue);
    RequireListing(catalogue, 31, 12);
    for (const CatalogueEntry& entry : catalogue.Listed()) {
        Require(entry.Name.empty() || (entry.Name.size() >= 2 && entry.Name[1] == '.'),
                "a DFS Name is empty or a directory character and a point");
        Require(entry.Name.size() <= 9, "a DFS Name has at most 9 characters");
        Require(entry.Attributes.empty() || entry.Attributes == "L", "DFS Attributes are L or empty");
        Require(!IsDirectory(entry), "no DFS entry is a directory");
        for (const std::uint32_t address : {entry.LoadAddress, entry.ExecAddress}) {
            const std::uint32_t upper = address & ~0xFFFFu;
            Require(upper == 0 || upper == 0xFF0000, "a DFS address is 16 bits, or 16 bits plus FF0000");
        }
        Require(entry.Length <= 0x3FFFF, "a DFS length has 18 bits");
        Require(entry.StartSector <= 0x3FF, "a DFS start sector has 10 bits");
    }

    // Missing bytes read as zero: the image filled out with zero bytes reads alike.
    if (bytes.size() < DfsCatalogueBytes) {
        Catalogue padded;
        ReadDfsCatalogue(DiskImage::FromBytes(Padded(bytes, DfsCatalogueBytes)), padded);
        Require(SameListing(catalogue, padded), "a short DFS image reads as if filled out with zero bytes");
    }
    // No state between readings: reading over another reading's leftovers gives the same.
    Catalogue again;
    ReadAdfsDirectory(image, 0, again);
    ReadDfsCatalogue(image, again);
    Require(SameListing(catalogue, again), "a DFS reading depends on the image alone");
}

void AdfsRootTarget(Input bytes) {
    const DiskImage image = DiskImage::FromBytes(bytes);
    Catalogue root;
    ReadAdfsDirectory(image, AdfsRootSector, root);
    RequireListing(root, MaxEntries, 19);
    for (const CatalogueEntry& entry : root.Listed()) {
        Require(entry.StartSector <= 0xFFFFFF, "an ADFS start sector has 24 bits");
    }

    const std::vector<std::uint8_t> padded = Padded(bytes, RootAt + DirectoryBytes);
    int lastUsed = 0;
    for (int slot = 0; slot < MaxEntries; ++slot) {
        if (padded[RootAt + FirstSlot + SlotSize * static_cast<std::size_t>(slot)] != 0) lastUsed = slot + 1;
    }
    Require(root.EntryCount == lastUsed, "EntryCount is one more than the last slot whose first byte is not 0");

    const std::int32_t parent = ParentDirectory(image, AdfsRootSector);
    Require(static_cast<std::uint64_t>(parent) == Little(padded, RootAt + ParentPointer, 3),
            "the parent pointer is the 24-bit number at 0x4D6");
    Require(UpAllowed(AdfsDisk, parent) == (parent > AdfsRootSector), "up is offered above the root");
    Require(!UpAllowed(DfsDisk, parent), "up is never offered on DFS");

    if (bytes.size() < padded.size()) {
        Catalogue filled;
        ReadAdfsDirectory(DiskImage::FromBytes(padded), AdfsRootSector, filled);
        Require(SameListing(root, filled), "a short ADFS image reads as if filled out with zero bytes");
    }
    // Positions follow the sector: the same bytes two sectors earlier read alike at sector 0.
    if (bytes.size() > RootAt) {
        const DiskImage moved = DiskImage::FromBytes(bytes.subspan(RootAt));
        Catalogue atZero;
        ReadAdfsDirectory(moved, 0, atZero);
        Require(SameListing(root, atZero), "a directory reads the same at any sector");
        Require(ParentDirectory(moved, 0) == parent, "a parent pointer reads the same at any sector");
    }
    Catalogue again;
    ReadDfsCatalogue(image, again);
    ReadAdfsDirectory(image, AdfsRootSector, again);
    Require(SameListing(root, again), "an ADFS reading depends on the image alone");
}

void EntryLinesTarget(Input bytes) {
    const DiskImage image = DiskImage::FromBytes(bytes);
    // Both readers at the image's first byte, so that every input byte can reach a field.
    Catalogue dfs;
    Catalogue adfs;
    ReadDfsCatalogue(image, dfs);
    ReadAdfsDirectory(image, 0, adfs);
    for (const Catalogue* catalogue : {&dfs, &adfs}) {
        for (const CatalogueEntry& entry : catalogue->Listed()) RequireLines(entry);
    }
}

}  // namespace nelkor::fuzz
