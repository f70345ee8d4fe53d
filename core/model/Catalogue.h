// The common form of both catalogues, and the text forms of an entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nelkor {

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

// What one reading of a catalogue gives: the DFS catalogue of a side, or one
// ADFS directory. Entries stand in slot order.
struct Listing {
    std::string Title;                    // DFS: at most 12 characters; ADFS: at most 19
    std::optional<std::uint32_t> Parent;  // ADFS only: the directory's 24-bit parent pointer
    std::vector<CatalogueEntry> Entries;  // DFS: up to 62; ADFS: up to 47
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

// A name as one part of a path: its trailing spaces removed.
std::string PathPart(const std::string& name);

}  // namespace nelkor
