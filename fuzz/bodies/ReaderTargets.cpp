// Targets for the readers: format detection, the DFS catalogue, the ADFS
// root and the text lines of entries.
#include <algorithm>
#include <array>

#include "formats/AdfsDirectory.h"
#include "Checks.h"
#include "formats/DfsCatalogue.h"
#include "model/Disk.h"
#include "formats/FormatTable.h"
#include "FuzzTargets.h"

namespace nelkor::fuzz {
namespace {

// Where the readers look, from the image's first byte.
constexpr std::size_t SignatureAt = 0x201;
constexpr std::size_t SecondCatalogueAt = 0x200;
constexpr std::size_t RootAt = 0x200;
constexpr std::size_t DirectoryBytes = 0x4EC;
constexpr std::size_t FirstSlot = 0x005;
constexpr std::size_t SlotSize = 26;
constexpr std::size_t ParentPointer = 0x4D6;

// Bytes read from the image at pos match the input, and read 0x00 past
// its end; the count says how many came from the image.
void RequireView(const ByteSource& image, Input bytes, std::uint64_t pos, std::uint64_t length) {
    std::array<std::uint8_t, 16> out;
    out.fill(0xA5);
    const std::uint64_t got = image.Read(pos, out);
    std::uint64_t inside = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool held = pos < bytes.size() && i < bytes.size() - pos;
        inside += held ? 1 : 0;
        const std::uint8_t expected = held ? bytes[static_cast<std::size_t>(pos) + i] : 0;
        Require(out[i] == expected, "Read gives the image's bytes, then 0x00 past its end");
        std::array<std::uint8_t, 1> one{0xA5};
        image.Read(pos + i, one);
        Require(one[0] == (pos + i < bytes.size() ? bytes[static_cast<std::size_t>(pos + i)] : 0),
                "a byte read alone is the image's byte, or 0x00 past its end");
    }
    Require(got == inside, "Read counts the bytes that came from the image");
    const bool contained = length <= bytes.size() && pos <= bytes.size() - length;
    std::vector<std::uint8_t> run(static_cast<std::size_t>(std::min<std::uint64_t>(length, 1 << 16)));
    if (length > 0 && run.size() == length) {
        Require((image.Read(pos, run) == length) == contained, "the count tells whether the bytes lie inside the image");
    }
}

// How many files a DFS side lists, from its bytes: the first catalogue's
// count, and the second's when sector 2 opens with eight 0xAA bytes and no
// file of the first but the guard file starts in sector 2.
std::size_t DfsFiles(const std::vector<std::uint8_t>& padded) {
    const std::size_t first = padded[0x105] >> 3;
    bool fileInSector2 = false;
    for (std::size_t j = 0; j < first; ++j) {
        const std::size_t info = 0x108 + 8 * j;
        const std::size_t name = 8 + 8 * j;
        // The guard file that a 62-file disk keeps over its second catalogue: "!.!!!!!!!".
        const bool guard = std::all_of(padded.begin() + name, padded.begin() + name + 8,
                                       [](std::uint8_t byte) { return (byte & 0x7F) == '!'; });
        fileInSector2 |= !guard && (padded[info + 7] + 256u * (padded[info + 6] & 0x03u)) == 2;
    }
    const bool marked = std::all_of(padded.begin() + SecondCatalogueAt, padded.begin() + SecondCatalogueAt + 8,
                                    [](std::uint8_t byte) { return byte == 0xAA; });
    return first + (marked && !fileInSector2 ? padded[SecondCatalogueAt + 0x105] >> 3 : 0);
}

// The image read linear, sector n at byte n * 256 (tracks play no part then).
SectorReader Linear(const SharedBytes& image) { return {*image, SectorMap(Layout::Linear, {10, 0})}; }

}  // namespace

void DetectFormatTarget(Input bytes) {
    const SharedBytes image = BytesInMemory({bytes.begin(), bytes.end()});
    Require(image->Size() == bytes.size(), "the image holds exactly the input's bytes");

    constexpr std::array<std::uint8_t, 4> signature{'H', 'u', 'g', 'o'};
    const bool hasSignature = bytes.size() >= SignatureAt + signature.size() &&
                         std::equal(signature.begin(), signature.end(), bytes.begin() + SignatureAt);
    const ChosenFormat chosen = ChooseFormat(*image);
    int best = 0;
    for (const DiskFormat* format : DiskFormats()) best = std::max(best, format->Recognise(*image).Score);
    Require(chosen.Why.Score == best && chosen.Recognised == (best > 0), "the format that scores highest is chosen");
    if (chosen.Format->Name == "DFS" || chosen.Format->Name == "ADFS") {
        Require((chosen.Format->Name == "ADFS") == hasSignature,
                "where no other format knows the image, ADFS exactly when bytes 0x201 to 0x204 are Hugo");
    }
    for (const std::string_view name : {"disk.img", "disk.dsd", "disk.adl"}) {
        const Disk disk = Disk::FromBytes(bytes, name);
        Require(&disk.Format() == chosen.Format, "the name plays no part in the format");
        Require(disk.RootSector() == chosen.Format->RootSector, "reading starts at the format's root");
    }

    // Positions and lengths taken from the input: far past the end, across it and inside.
    const std::vector<std::uint8_t> head = Padded(bytes.first(std::min<std::size_t>(bytes.size(), 16)), 16);
    const std::uint64_t pos = Little(head, 0, 8);
    const std::uint64_t length = Little(head, 8, 8);
    const std::uint64_t size = bytes.size();
    for (const std::uint64_t at : {pos, pos % (size + 1), size, size - std::min<std::uint64_t>(size, 8)}) {
        RequireView(*image, bytes, at, length);
        RequireView(*image, bytes, at, length % (size + 2));
    }
}

void DfsCatalogueTarget(Input bytes) {
    const SharedBytes image = BytesInMemory({bytes.begin(), bytes.end()});
    const Listing catalogue = ReadDfsCatalogue(Linear(image), 0);
    RequireListing(catalogue, 62, 12);
    Require(!catalogue.Parent, "a DFS catalogue has no parent");
    Require(catalogue.Entries.size() == DfsFiles(Padded(bytes, 2 * DfsCatalogueBytes)),
            "a DFS side lists its first catalogue, and the second when it is marked and sector 2 is free");
    for (const CatalogueEntry& entry : catalogue.Entries) {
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
    if (bytes.size() < 2 * DfsCatalogueBytes) {
        const SharedBytes padded = BytesInMemory(Padded(bytes, 2 * DfsCatalogueBytes));
        Require(SameListing(catalogue, ReadDfsCatalogue(Linear(padded), 0)),
                "a short DFS image reads as if filled out with zero bytes");
    }
}

void AdfsRootTarget(Input bytes) {
    const SharedBytes image = BytesInMemory({bytes.begin(), bytes.end()});
    const Listing root = ReadAdfsDirectory(Linear(image), AdfsRootSector);
    RequireListing(root, MaxEntries, 19);
    for (const CatalogueEntry& entry : root.Entries) {
        Require(entry.StartSector <= 0xFFFFFF, "an ADFS start sector has 24 bits");
    }

    const std::vector<std::uint8_t> padded = Padded(bytes, RootAt + DirectoryBytes);
    std::size_t lastUsed = 0;
    for (std::size_t slot = 0; slot < MaxEntries; ++slot) {
        if (padded[RootAt + FirstSlot + SlotSize * slot] != 0) lastUsed = slot + 1;
    }
    Require(root.Entries.size() == lastUsed, "a directory lists its slots up to the last whose first byte is not 0");
    Require(root.Parent && *root.Parent == Little(padded, RootAt + ParentPointer, 3),
            "the parent pointer is the 24-bit number at 0x4D6");

    if (bytes.size() < padded.size()) {
        const SharedBytes filled = BytesInMemory(padded);
        Require(SameListing(root, ReadAdfsDirectory(Linear(filled), AdfsRootSector)),
                "a short ADFS image reads as if filled out with zero bytes");
    }
    // Positions follow the sector: the same bytes two sectors earlier read alike at sector 0.
    if (bytes.size() > RootAt) {
        const SharedBytes moved = BytesInMemory({bytes.begin() + RootAt, bytes.end()});
        Require(SameListing(root, ReadAdfsDirectory(Linear(moved), 0)), "a directory reads the same at any sector");
    }
}

void EntryLinesTarget(Input bytes) {
    const SharedBytes image = BytesInMemory({bytes.begin(), bytes.end()});
    // Both readers at the image's first byte, so that every input byte can reach a field.
    for (const Listing& listing : {ReadDfsCatalogue(Linear(image), 0), ReadAdfsDirectory(Linear(image), 0)}) {
        for (const CatalogueEntry& entry : listing.Entries) RequireLines(entry);
    }
}

}  // namespace nelkor::fuzz
