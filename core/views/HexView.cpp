/*
 * Appends one formatted line to the caller's string per call; the reader's position is the only
 * state that changes between calls.
 */
#include "views/HexView.h"

#include <array>
#include <cstdio>

#include "views/VisibleBytes.h"

namespace nelkor {
namespace {

constexpr std::size_t BytesPerLine = 16;
constexpr std::size_t GroupSize = 8;

}  // namespace

bool HexLines::Next(std::string& out) {
    // Noted before Take moves the reader on, so that the address is the line's own.
    const std::uint64_t start = reader_.Position();
    std::array<std::uint8_t, BytesPerLine> line;
    const std::size_t count = reader_.Take(line);
    if (count == 0) return false;
    char field[16];
    // The cast keeps the sum's low 32 bits: &FFFFFFF0 plus 16 shows as 00000000.
    std::snprintf(field, sizeof field, "%08X ", static_cast<unsigned>(loadAddress_ + start));
    out += field;
    for (std::size_t i = 0; i < BytesPerLine; ++i) {
        if (i % GroupSize == 0) out += ' ';
        if (i < count) {
            std::snprintf(field, sizeof field, "%02X ", line[i]);
            out += field;
        } else {
            // As wide as a byte's two digits and space, so a short line's characters stay in their
            // column.
            out += "   ";
        }
    }
    out += " |";
    for (std::size_t i = 0; i < count; ++i) {
        if (IsPrintable(line[i])) {
            AppendCharacter(out, line[i], charset_);
        } else {
            out += '.';
        }
    }
    out += "|\n";
    return true;
}

}  // namespace nelkor
