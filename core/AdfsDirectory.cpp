#include "AdfsDirectory.h"

#include <array>

namespace nelkor {
namespace {

// Directory layout, from its first byte: 47 slots of 26 bytes from 0x005,
// the parent pointer at 0x4D6 (24 bits), the title at 0x4D9 (19 bytes).
// Nothing from 0x4EC on is read.
constexpr std::size_t UsedBytes = 0x4EC;
constexpr std::size_t FirstSlot = 0x005;
constexpr std::size_t SlotSize = 26;
constexpr std::size_t ParentPointer = 0x4D6;
constexpr std::size_t Title = 0x4D9;
constexpr std::size_t TitleWidth = 19;
constexpr std::size_t NameWidth = 10;

std::uint32_t Little(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Directory positions in 64 bits: the sector may be any 24-bit number.
std::uint64_t DirectoryPosition(std::int32_t currentDir) {
    return SectorPosition(static_cast<std::uint32_t>(currentDir));
}

// Attribute flags in bit 7 of slot bytes 4, 3, 2, 1, 0, appended in this order.
constexpr std::array<std::pair<std::size_t, char>, 5> Flags{{{4, 'E'}, {3, 'D'}, {2, 'L'}, {1, 'W'}, {0, 'R'}}};

}  // namespace

void ReadAdfsDirectory(const DiskImage& image, std::int32_t currentDir, Catalogue& catalogue) {
    std::array<std::uint8_t, UsedBytes> directory;
    image.CopyOut(DirectoryPosition(currentDir), directory);

    catalogue.DiskTitle = ReadField(std::span(directory).subspan(Title, TitleWidth), TitleWidth);
    catalogue.EntryCount = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(MaxEntries); ++i) {
        const std::uint8_t* slot = directory.data() + FirstSlot + SlotSize * i;
        CatalogueEntry& entry = catalogue.Entries[i];
        entry.Name = ReadField({slot, NameWidth}, NameWidth);
        entry.LoadAddress = Little(slot + 10, 4);
        entry.ExecAddress = Little(slot + 14, 4);
        entry.Length = Little(slot + 18, 4);
        entry.StartSector = Little(slot + 22, 3);
        entry.Attributes.clear();
        for (const auto& [byte, letter] : Flags) {
            if (slot[byte] & 0x80) entry.Attributes.push_back(letter);
        }
        if (slot[0] != 0) catalogue.EntryCount = static_cast<std::int32_t>(i + 1);
    }
}

std::int32_t EnterDirectory(const CatalogueEntry& entry) { return static_cast<std::int32_t>(entry.StartSector); }

std::int32_t ParentDirectory(const DiskImage& image, std::int32_t currentDir) {
    std::array<std::uint8_t, 3> pointer{};
    image.CopyOut(DirectoryPosition(currentDir) + ParentPointer, pointer);
    return static_cast<std::int32_t>(Little(pointer.data(), 3));
}

bool UpAllowed(char diskType, std::int32_t currentDir) { return diskType == AdfsDisk && currentDir > AdfsRootSector; }

}  // namespace nelkor
