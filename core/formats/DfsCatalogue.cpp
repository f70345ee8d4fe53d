#include "formats/DfsCatalogue.h"

#include <algorithm>
#include <array>

namespace nelkor {
namespace {

// A catalogue is two sectors. The names sector: title characters 1 to 8
// (in the first catalogue), then per entry j at 8 + 8j the seven name bytes
// and the directory byte (bit 7: locked). The details sector: title
// characters 9 to 12, the entry count times 8 at byte 5, the boot option
// (bits 4 and 5) and the top bits of the sector count (bits 0 and 1, and
// bit 2 where the count has 11 bits) at byte 6, its low byte at byte 7, then
// per entry j at 8 + 8j its eight information bytes.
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

// The eleventh bit of a sector count: sector 1 byte 6 bit 2.
constexpr std::uint8_t CountBit10 = 0x04;
// Where an 11-bit format keeps its files' top bits: in bit 7 of two name
// bytes, or in the packed byte's bits 2 and 6.
constexpr std::size_t NameByteOfStartBit10 = 6;
constexpr std::size_t NameByteOfLengthBit18 = 5;
constexpr std::uint8_t PackedStartBit10 = 0x04;
constexpr std::uint8_t PackedLengthBit18 = 0x40;

// A 62-file disk keeps a second catalogue in sectors 2 and 3, its names
// sector opening with eight 0xAA bytes where the first has its title. The
// first catalogue then holds a guard file over sectors 2 and 3, so that a
// DFS that knows only one catalogue leaves them be.
constexpr std::uint32_t SecondCatalogueSector = 2;
constexpr std::uint8_t SecondCatalogueMark = 0xAA;
constexpr char GuardDirectory = '!';
constexpr std::string_view GuardName = "!!!!!!!";

using CatalogueSectors = std::array<std::uint8_t, DfsCatalogueBytes>;

std::uint32_t Word(std::uint8_t low, std::uint8_t high) { return low + 256u * high; }

CatalogueSectors ReadCatalogue(const SectorReader& sectors, int side, std::uint32_t sector) {
    CatalogueSectors bytes;
    sectors.Read(side, sector, bytes);
    return bytes;
}

std::size_t EntryCount(const CatalogueSectors& catalogue) { return catalogue[DetailsSector + EntryCountByte] >> 3; }

bool Bit(std::uint8_t byte, std::uint8_t mask) { return (byte & mask) != 0; }

CatalogueEntry ReadEntry(const CatalogueSectors& catalogue, std::size_t j, DfsNumbers numbers, bool wide) {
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
    bool startBit10 = false;
    bool lengthBit18 = false;
    if (numbers == DfsNumbers::InNameBytes) {
        startBit10 = Bit(name[NameByteOfStartBit10], 0x80);
        lengthBit18 = Bit(name[NameByteOfLengthBit18], 0x80);
    } else if (numbers == DfsNumbers::InPackedByte && wide) {
        startBit10 = Bit(packed, PackedStartBit10);
        lengthBit18 = Bit(packed, PackedLengthBit18);
    }
    if (startBit10) entry.StartSector += 0x400;
    if (lengthBit18) entry.Length += 0x40000;
    return entry;
}

void AppendEntries(const CatalogueSectors& catalogue, DfsNumbers numbers, std::vector<CatalogueEntry>& entries) {
    const std::size_t count = EntryCount(catalogue);
    const bool wide = Bit(catalogue[DetailsSector + OptionByte], CountBit10);
    entries.reserve(entries.size() + count);
    for (std::size_t j = 0; j < count; ++j) entries.push_back(ReadEntry(catalogue, j, numbers, wide));
}

bool IsGuard(const CatalogueEntry& entry) {
    return entry.Name.size() == 2 + GuardName.size() && entry.Name[0] == GuardDirectory &&
           std::string_view(entry.Name).substr(2) == GuardName;
}

bool HoldsSecondCatalogue(const CatalogueSectors& second, const std::vector<CatalogueEntry>& first) {
    const bool marked = std::all_of(second.begin(), second.begin() + FirstSlot,
                                    [](std::uint8_t byte) { return byte == SecondCatalogueMark; });
    const bool fileThere = std::any_of(first.begin(), first.end(), [](const CatalogueEntry& entry) {
        return entry.StartSector == SecondCatalogueSector && !IsGuard(entry);
    });
    return marked && !fileThere;
}

// The listing, and how many sectors its catalogues take.
struct Catalogues {
    Listing Read;
    std::uint32_t Sectors = 2;
};

Catalogues ReadCatalogues(const SectorReader& sectors, int side, const CatalogueSectors& first, DfsCatalogueShape shape) {
    Catalogues catalogues;
    std::array<std::uint8_t, TitleWidth> title{};
    std::copy_n(first.begin(), TitleHeadWidth, title.begin());
    std::copy_n(first.begin() + DetailsSector, TitleTailWidth, title.begin() + TitleHeadWidth);
    catalogues.Read.Title = ReadField(title, TitleWidth);
    AppendEntries(first, shape.Numbers, catalogues.Read.Entries);
    if (!shape.SecondCatalogue) return catalogues;

    const CatalogueSectors second = ReadCatalogue(sectors, side, SecondCatalogueSector);
    if (HoldsSecondCatalogue(second, catalogues.Read.Entries)) {
        AppendEntries(second, shape.Numbers, catalogues.Read.Entries);
        catalogues.Sectors = 4;
    }
    return catalogues;
}

}  // namespace

std::uint32_t DfsSectorCount(std::span<const std::uint8_t, DfsCatalogueBytes> catalogue, DfsNumbers numbers) {
    const std::uint8_t option = catalogue[DetailsSector + OptionByte];
    const std::uint32_t bits = numbers == DfsNumbers::Single ? 0x03u : 0x07u;
    return catalogue[DetailsSector + SectorCountByte] + 256u * (option & bits);
}

Listing ReadDfsCatalogue(const SectorReader& sectors, int side, std::uint32_t sector, DfsCatalogueShape shape) {
    const CatalogueSectors first = ReadCatalogue(sectors, side, sector);
    return ReadCatalogues(sectors, side, first, shape).Read;
}

DiskSpace ReadDfsSpace(const SectorReader& sectors, int side, std::uint32_t sector, DfsCatalogueShape shape,
                       bool countCatalogue) {
    const CatalogueSectors first = ReadCatalogue(sectors, side, sector);
    const Catalogues catalogues = ReadCatalogues(sectors, side, first, shape);

    DiskSpace space;
    space.BootOption = (first[DetailsSector + OptionByte] >> 4) & 0x03u;
    space.SectorCount = DfsSectorCount(first, shape.Numbers);
    space.SectorsUsed = countCatalogue ? catalogues.Sectors : 0;
    for (const CatalogueEntry& entry : catalogues.Read.Entries) space.SectorsUsed += (entry.Length + SectorSize - 1) / SectorSize;
    space.SectorsFree = static_cast<std::int64_t>(space.SectorCount) - space.SectorsUsed;
    return space;
}

}  // namespace nelkor

namespace nelkor {

std::string DfsPathPart(std::string_view name) { return PathPart(std::string(name)); }

}  // namespace nelkor
