/*
 * Turns catalogue bytes into text and entries into listing lines. Both directory readers pass raw
 * name and title bytes through ReadField; the line functions then pad the stored strings with one
 * printf-style helper.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cstdio>

namespace nelkor {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;

template <typename... Args>
std::string Format(const char* format, Args... args) {
    // The first call only measures. The length leaves out the closing zero, so the second call is
    // given size() + 1 and puts that zero on the string's own terminator.
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    return text;
}

}  // namespace

std::string ReadField(std::span<const std::uint8_t> source, std::size_t width) {
    std::string text;
    const std::size_t limit = std::min(width, source.size());
    for (std::size_t i = 0; i < limit; ++i) {
        // Bit 7 is cleared before the end test, so 0x8D ends the field just as 0x0D does, and 0x80
        // just as 0x00.
        const auto c = static_cast<std::uint8_t>(source[i] & 0x7F);
        if (c == CarriageReturn || c == 0) break;
        text.push_back(static_cast<char>(c));
    }
    return text;
}

std::string ListLine(const CatalogueEntry& entry) {
    return Format("%-10s %3s", entry.Name.c_str(), entry.Attributes.c_str());
}

std::string DetailLine(const CatalogueEntry& entry) {
    return Format("%-10s %3s  %08X %08X %06X %04X", entry.Name.c_str(), entry.Attributes.c_str(),
                  entry.LoadAddress, entry.ExecAddress, entry.Length, entry.StartSector);
}

bool IsDirectory(const CatalogueEntry& entry) {
    return !entry.Attributes.empty() && entry.Attributes.front() == 'D';
}

std::string PathPart(const std::string& name) {
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace nelkor
