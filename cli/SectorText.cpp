/*
 * Reads typed numbers strictly: after an optional prefix is removed, from_chars must consume all
 * the remaining text.
 */
#include "SectorText.h"

#include <charconv>

namespace nelkor::cli {

std::optional<std::uint32_t> ParseSector(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t sector = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, sector, base);
    // A bare "0x" leaves no text and is refused, and 0x1000000 fits 32 bits but is one above
    // MaxSector.
    if (text.empty() || error != std::errc() || stop != end || sector > MaxSector) return std::nullopt;
    return sector;
}

// Digits are hexadecimal even without a prefix: "10" is 16 here but 10 in ParseSector. Nine digits
// such as 100000000 overflow and give nothing.
std::optional<std::uint32_t> ParseHexadecimal(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    } else if (text.starts_with('&')) {
        text.remove_prefix(1);
    }
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, 16);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

}  // namespace nelkor::cli
