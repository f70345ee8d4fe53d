#include "model/Catalogue.h"

#include <algorithm>

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;

// The list line's fixed columns: the name left-aligned in 10, a space, the
// attributes right-aligned in 3. Longer texts are never cut; they widen the
// line.
constexpr std::size_t NameColumns = 10;
constexpr std::size_t AttributeColumns = 3;

// The detail line's numbers after the list line: two spaces, the two
// addresses in 8 hexadecimal digits, the length in at least 6 and the start
// sector in at least 4, each after one space.
constexpr std::size_t AddressDigits = 8;
constexpr std::size_t LengthDigits = 6;
constexpr std::size_t SectorDigits = 4;

std::size_t HexDigits(std::uint32_t value, std::size_t least) {
    std::size_t digits = 1;
    while (value >>= 4) ++digits;
    return std::max(digits, least);
}

std::size_t ListLineLength(const CatalogueEntry& entry) {
    return std::max(entry.Name.size(), NameColumns) + 1 + std::max(entry.Attributes.size(), AttributeColumns);
}

// Writes the list line into out, which holds ListLineLength spaces; returns
// the place after it.
char* PutListLine(const CatalogueEntry& entry, char* out) {
    out = std::copy(entry.Name.begin(), entry.Name.end(), out);
    out += NameColumns - std::min(entry.Name.size(), NameColumns) + 1;
    out += AttributeColumns - std::min(entry.Attributes.size(), AttributeColumns);
    return std::copy(entry.Attributes.begin(), entry.Attributes.end(), out);
}

// Writes value in exactly digits upper-case hexadecimal digits, leading
// zeros included; returns the place after them.
char* PutHex(std::uint32_t value, std::size_t digits, char* out) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    for (std::size_t place = digits; place-- > 0;) {
        out[place] = Digits[value & 0xF];
        value >>= 4;
    }
    return out + digits;
}

}  // namespace

std::string ReadField(std::span<const std::uint8_t> source, std::size_t width) {
    std::string text;
    const std::size_t limit = std::min(width, source.size());
    for (std::size_t i = 0; i < limit; ++i) {
        const auto c = static_cast<std::uint8_t>(source[i] & 0x7F);
        if (c == CarriageReturn || c == 0) break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string ListLine(const CatalogueEntry& entry) {
    std::string line(ListLineLength(entry), ' ');
    PutListLine(entry, line.data());
    return line;
}

std::string DetailLine(const CatalogueEntry& entry) {
    const std::size_t lengthDigits = HexDigits(entry.Length, LengthDigits);
    const std::size_t sectorDigits = HexDigits(entry.StartSector, SectorDigits);
    std::string line(ListLineLength(entry) + 2 + 2 * (AddressDigits + 1) + lengthDigits + 1 + sectorDigits, ' ');
    char* out = PutListLine(entry, line.data()) + 2;
    out = PutHex(entry.LoadAddress, AddressDigits, out) + 1;
    out = PutHex(entry.ExecAddress, AddressDigits, out) + 1;
    out = PutHex(entry.Length, lengthDigits, out) + 1;
    PutHex(entry.StartSector, sectorDigits, out);
    return line;
}

bool IsDirectory(const CatalogueEntry& entry) {
    return !entry.Attributes.empty() && entry.Attributes.front() == 'D';
}

std::string PathPart(const std::string& name) {
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace nelkor
