#include "DfsCatalogue.h"

#include <algorithm>
#include <array>

namespace nelkor {
namespace {

// Sector 0: title characters 1 to 8, then per entry j at 8 + 8j the seven
// name bytes and the directory byte (bit 7: locked).
// Sector 1: title characters 9 to 12, entry count times 8 at 0x105, then per
// entry j at 0x108 + 8j its eight information bytes.
constexpr std::size_t CatalogueBytes = 0x200;
constexpr std::size_t Sector1 = 0x100;
constexpr std::size_t EntryCountByte = 0x105;
constexpr std::size_t NameWidth = 7;
constexpr std::size_t TitleWidth = 12;
constexpr std::uint32_t HighAddress = 0xFF0000;

std::uint32_t Word(std::uint8_t low, std::uint8_t high) { return low + 256u * high; }

}  // namespace

void ReadDfsCatalogue(const DiskImage& image, Catalogue& catalogue) {
    std::array<std::uint8_t, CatalogueBytes> sectors{};
    image.CopyOut(0, sectors);

    std::array<std::uint8_t, TitleWidth> title{};
    std::copy_n(sectors.begin(), 8, title.begin());
    std::copy_n(sectors.begin() + Sector1, 4, title.begin() + 8);
    catalogue.DiskTitle = ReadField(title, TitleWidth);
    catalogue.EntryCount = sectors[EntryCountByte] >> 3;

    for (int j = 0; j < catalogue.EntryCount; ++j) {
        const std::size_t at = 8 + 8 * static_cast<std::size_t>(j);
        const std::span<const std::uint8_t> name(sectors.data() + at, NameWidth);
        const std::uint8_t directory = sectors[at + NameWidth];
        const std::uint8_t* info = sectors.data() + Sector1 + at;
        const std::uint8_t packed = info[6];

        CatalogueEntry& entry = catalogue.Entries[static_cast<std::size_t>(j)];
        // "%c.%s": a zero directory character ends the text at once.
        const char directoryChar = static_cast<char>(directory & 0x7F);
        entry.Name.clear();
        if (directoryChar != 0) entry.Name.append({directoryChar, '.'}).append(ReadField(name, NameWidth));
        entry.Attributes = (directory & 0x80) ? "L" : "";
        entry.LoadAddress = Word(info[0], info[1]) + ((packed & 0x08) ? HighAddress : 0);
        entry.ExecAddress = Word(info[2], info[3]) + ((packed & 0x80) ? HighAddress : 0);
        entry.Length = Word(info[4], info[5]) + 65536u * ((packed >> 4) & 0x03u);
        entry.StartSector = info[7] + 256u * (packed & 0x03u);
    }
}

}  // namespace nelkor
