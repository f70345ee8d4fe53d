// The common form of both catalogues, and the text forms of an entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

// Entry places in an ADFS directory; no reading fills more slots.
constexpr int MaxEntries = 47;
constexpr std::size_t CatalogueSlots = 50;

// One file or directory as listed. Texts hold characters 0x01 to 0x7F only.
struct CatalogueEntry {
    std::string Name;        // at most 10 characters
    std::string Attributes;  // at most 5 letters, in the order E, D, L, W, R
    std::uint32_t LoadAddress = 0;
    std::uint32_t ExecAddress = 0;
    std::uint32_t Length = 0;
    std::uint32_t StartSector = 0;

    bool operator==(const CatalogueEntry&) const = default;
};

struct Catalogue {
    std::string DiskTitle;      // at most 19 characters
    std::int32_t EntryCount = 0;  // slots 0 to EntryCount - 1 are listed
    std::array<CatalogueEntry, CatalogueSlots> Entries{};

    std::span<const CatalogueEntry> Listed() const {
        return {Entries.data(), static_cast<std::size_t>(EntryCount)};
    }
};

// A fixed-width text field: bit 7 of each byte cleared, ended by a carriage
// return or a zero byte, at most width characters. Reads no byte past the
// field (nor past the end of source).
std::string ReadField(std::span<const std::uint8_t> source, std::size_t width);

// "%-10s %3s" of Name and Attributes.
std::string ListLine(const CatalogueEntry& entry);
// "%-10s %3s  %08X %08X %06X %04X" of Name, Attributes, LoadAddress,
// ExecAddress, Length and StartSector.
std::string DetailLine(const CatalogueEntry& entry);
// The first letter of Attributes is 'D' (an entry flagged E and D is a file).
bool IsDirectory(const CatalogueEntry& entry);

}  // namespace nelkor
