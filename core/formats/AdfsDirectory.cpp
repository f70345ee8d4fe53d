#include "formats/AdfsDirectory.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

namespace nelkor {
namespace {

// Directory layout, from its first byte: "Hugo" at 0x001, 47 slots of 26
// bytes from 0x005, the parent pointer at 0x4D6 (24 bits), the title at
// 0x4D9 (19 bytes), "Hugo" again at 0x4FB.
constexpr std::size_t DirectoryBytes = 0x500;
constexpr std::size_t StartMark = 0x001;
constexpr std::size_t FirstSlot = 0x005;
constexpr std::size_t SlotSize = 26;
constexpr std::size_t ParentPointer = 0x4D6;
constexpr std::size_t Title = 0x4D9;
constexpr std::size_t TitleWidth = 19;
constexpr std::size_t EndMark = 0x4FB;
constexpr std::array<std::uint8_t, 4> Mark{'H', 'u', 'g', 'o'};

// Slot layout: the name (its first five bytes carry the flags in bit 7),
// three 32-bit numbers and the 24-bit start sector.
constexpr std::size_t SlotName = 0;
constexpr std::size_t NameWidth = 10;
constexpr std::size_t SlotLoadAddress = 10;
constexpr std::size_t SlotExecAddress = 14;
constexpr std::size_t SlotLength = 18;
constexpr std::size_t SlotStartSector = 22;

// Attribute flags in bit 7 of slot bytes 4, 3, 2, 1, 0, appended in this order.
constexpr std::array<std::pair<std::size_t, char>, 5> Flags{{{4, 'E'}, {3, 'D'}, {2, 'L'}, {1, 'W'}, {0, 'R'}}};

using DirectorySectors = std::array<std::uint8_t, DirectoryBytes>;

DirectorySectors ReadDirectoryBytes(const SectorReader& sectors, std::uint32_t sector) {
    DirectorySectors directory;
    sectors.Read(0, sector, directory);
    return directory;
}

std::uint32_t Little(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// A slot's name or the title: bit 7 of each byte cleared, ended by a
// carriage return or a zero byte, as ReadField reads it, written in one go.
void ReadText(const std::uint8_t* field, std::size_t width, std::string& text) {
    char characters[TitleWidth];
    std::size_t length = 0;
    for (; length < width; ++length) {
        const auto c = static_cast<char>(field[length] & 0x7F);
        if (c == '\r' || c == 0) break;
        characters[length] = c;
    }
    text.assign(characters, length);
}

void ReadSlot(const std::uint8_t* slot, CatalogueEntry& entry) {
    ReadText(slot + SlotName, NameWidth, entry.Name);
    entry.LoadAddress = Little(slot + SlotLoadAddress, 4);
    entry.ExecAddress = Little(slot + SlotExecAddress, 4);
    entry.Length = Little(slot + SlotLength, 4);
    entry.StartSector = Little(slot + SlotStartSector, 3);
    char letters[Flags.size()];
    std::size_t count = 0;
    for (const auto& [byte, letter] : Flags) {
        if (slot[byte] & 0x80) letters[count++] = letter;
    }
    entry.Attributes.assign(letters, count);
}

Listing Decode(const DirectorySectors& directory) {
    Listing listing;
    ReadText(directory.data() + Title, TitleWidth, listing.Title);
    listing.Parent = Little(directory.data() + ParentPointer, 3);
    std::size_t used = 0;
    for (std::size_t i = 0; i < MaxEntries; ++i) {
        if (directory[FirstSlot + SlotSize * i] != 0) used = i + 1;
    }
    listing.Entries.resize(used);
    for (std::size_t i = 0; i < used; ++i) ReadSlot(directory.data() + FirstSlot + SlotSize * i, listing.Entries[i]);
    return listing;
}

bool Marked(const DirectorySectors& directory) {
    return std::equal(Mark.begin(), Mark.end(), directory.begin() + StartMark) &&
           std::equal(Mark.begin(), Mark.end(), directory.begin() + EndMark);
}

}  // namespace

Listing ReadAdfsDirectory(const SectorReader& sectors, std::uint32_t sector) {
    return Decode(ReadDirectoryBytes(sectors, sector));
}

bool AdfsDirectoryOpens(const SectorReader& sectors, std::uint32_t sector) {
    std::array<std::uint8_t, StartMark + Mark.size()> head;
    sectors.Read(0, sector, head);
    return std::equal(Mark.begin(), Mark.end(), head.begin() + StartMark);
}

bool AdfsDirectoryMarked(const SectorReader& sectors, std::uint32_t sector) {
    return Marked(ReadDirectoryBytes(sectors, sector));
}

bool DirectoriesMarked(const SectorReader& sectors) {
    std::unordered_set<std::uint32_t> seen{AdfsRootSector};
    std::vector<std::uint32_t> toCheck{AdfsRootSector};
    // A directory is checked further only when its marks lie inside the
    // image, so at most one is checked for each sector that the image holds.
    while (!toCheck.empty()) {
        const DirectorySectors directory = ReadDirectoryBytes(sectors, toCheck.back());
        toCheck.pop_back();
        if (!Marked(directory)) return false;
        for (const CatalogueEntry& entry : Decode(directory).Entries) {
            if (IsDirectory(entry) && seen.insert(entry.StartSector).second) toCheck.push_back(entry.StartSector);
        }
    }
    return true;
}

}  // namespace nelkor
