#include "formats/DfsCatalogue.h"

#include <algorithm>
#include <array>

namespace nelkor {
namespace {

// A catalogue is two sectors. The names sector: title characters 1 to 8
// (in the first catalogue), then per entry j at 8 + 8j the seven name bytes
// and the directory byte (bit 7: locked). The details sector: title
// characters 9 to 12, the entry count times 8 at byte 5, the boot option
// (bits 4 and 5) and the top bits of the sector count (bits 0 and 1) at
// byte 6, its low byte at byte 7, then per entry j at 8 + 8j its eight
// information bytes.
constexpr std::size_t CatalogueBytes = 2 * SectorSize;
constexpr std::size_t DetailsSector = SectorSize;
constexpr std::size_t TitleHeadWidth = 8;
constexpr std::size_t TitleTailWidth = 4;
constexpr std::size_t TitleWidth = TitleHeadWidth + TitleTailWidth;
constexpr std::size_t EntryCountByte = 5;
constexpr std::size_t OptionByte = 6;
constexpr std::size_t SectorCountByte = 7;
constexpr std::size_t FirstSlot = 8;
constexpr std::size_t SlotSize = 8;
constexpr std::size_t SlotDirectory = 7;
constexpr std::size_t NameWidth = 7;

// The information bytes of an entry.
constexpr std::size_t InfoLoadAddress = 0;
constexpr std::size_t InfoExecAddress = 2;
constexpr std::size_t InfoLength = 4;
constexpr std::size_t InfoPacked = 6;
constexpr std::size_t InfoStartSector = 7;
constexpr std::uint32_t HighAddress = 0xFF0000;

// A 62-file disk keeps a second catalogue in sectors 2 and 3, its names
// sector opening with eight 0xAA bytes where the first has its title.
constexpr std::uint32_t SecondCatalogueSector = 2;
constexpr std::uint8_t SecondCatalogueMark = 0xAA;

using CatalogueSectors = std::array<std::uint8_t, CatalogueBytes>;

std::uint32_t Word(std::uint8_t low, std::uint8_t high) { return low + 256u * high; }

CatalogueSectors ReadCatalogue(const SectorReader& sectors, int side, std::uint32_t sector) {
    CatalogueSectors bytes;
    sectors.Read(side, sector, bytes);
    return bytes;
}

std::size_t EntryCount(const CatalogueSectors& catalogue) { return catalogue[DetailsSector + EntryCountByte] >> 3; }

CatalogueEntry ReadEntry(const CatalogueSectors& catalogue, std::size_t j) {
    const std::size_t at = FirstSlot + SlotSize * j;
    const std::span<const std::uint8_t> name(catalogue.data() + at, NameWidth);
    const std::uint8_t directory = catalogue[at + SlotDirectory];
    const std::uint8_t* info = catalogue.data() + DetailsSector + at;
    const std::uint8_t packed = info[InfoPacked];

    CatalogueEntry entry;
    // "%c.%s": a zero directory character ends the text at once.
    const char directoryChar = static_cast<char>(directory & 0x7F);
    if (directoryChar != 0) entry.Name.append({directoryChar, '.'}).append(ReadField(name, NameWidth));
    entry.Attributes = (directory & 0x80) ? "L" : "";
    entry.LoadAddress = Word(info[InfoLoadAddress], info[InfoLoadAddress + 1]) + ((packed & 0x08) ? HighAddress : 0);
    entry.ExecAddress = Word(info[InfoExecAddress], info[InfoExecAddress + 1]) + ((packed & 0x80) ? HighAddress : 0);
    entry.Length = Word(info[InfoLength], info[InfoLength + 1]) + 65536u * ((packed >> 4) & 0x03u);
    entry.StartSector = info[InfoStartSector] + 256u * (packed & 0x03u);
    return entry;
}

void AppendEntries(const CatalogueSectors& catalogue, std::vector<CatalogueEntry>& entries) {
    const std::size_t count = EntryCount(catalogue);
    entries.reserve(entries.size() + count);
    for (std::size_t j = 0; j < count; ++j) entries.push_back(ReadEntry(catalogue, j));
}

bool HoldsSecondCatalogue(const CatalogueSectors& second, const std::vector<CatalogueEntry>& first) {
    const bool marked = std::all_of(second.begin(), second.begin() + FirstSlot,
                                    [](std::uint8_t byte) { return byte == SecondCatalogueMark; });
    const bool fileThere = std::any_of(first.begin(), first.end(), [](const CatalogueEntry& entry) {
        return entry.StartSector == SecondCatalogueSector;
    });
    return marked && !fileThere;
}

// The listing, and how many sectors its catalogues take.
struct Catalogues {
    Listing Read;
    std::uint32_t Sectors = 2;
};

Catalogues ReadCatalogues(const SectorReader& sectors, int side, const CatalogueSectors& first) {
    Catalogues catalogues;
    std::array<std::uint8_t, TitleWidth> title{};
    std::copy_n(first.begin(), TitleHeadWidth, title.begin());
    std::copy_n(first.begin() + DetailsSector, TitleTailWidth, title.begin() + TitleHeadWidth);
    catalogues.Read.Title = ReadField(title, TitleWidth);
    AppendEntries(first, catalogues.Read.Entries);

    const CatalogueSectors second = ReadCatalogue(sectors, side, SecondCatalogueSector);
    if (HoldsSecondCatalogue(second, catalogues.Read.Entries)) {
        AppendEntries(second, catalogues.Read.Entries);
        catalogues.Sectors = 4;
    }
    return catalogues;
}

}  // namespace

Listing ReadDfsCatalogue(const SectorReader& sectors, int side) {
    const CatalogueSectors first = ReadCatalogue(sectors, side, 0);
    return ReadCatalogues(sectors, side, first).Read;
}

DiskSpace ReadDfsSpace(const SectorReader& sectors, int side) {
    const CatalogueSectors first = ReadCatalogue(sectors, side, 0);
    const Catalogues catalogues = ReadCatalogues(sectors, side, first);
    const std::uint8_t option = first[DetailsSector + OptionByte];

    DiskSpace space;
    space.BootOption = (option >> 4) & 0x03u;
    space.SectorCount = first[DetailsSector + SectorCountByte] + 256u * (option & 0x03u);
    space.SectorsUsed = catalogues.Sectors;
    for (const CatalogueEntry& entry : catalogues.Read.Entries) space.SectorsUsed += (entry.Length + SectorSize - 1) / SectorSize;
    space.SectorsFree = static_cast<std::int64_t>(space.SectorCount) - space.SectorsUsed;
    return space;
}

}  // namespace nelkor
