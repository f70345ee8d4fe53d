#include "views/HexView.h"

#include <algorithm>
#include <cstdio>

#include "views/VisibleBytes.h"

namespace nelkor {
namespace {

constexpr std::size_t BytesPerLine = 16;
constexpr std::size_t GroupSize = 8;

}  // namespace

std::string ShowAsHex(std::span<const std::uint8_t> bytes, std::uint32_t loadAddress) {
    std::string text;
    for (std::size_t start = 0; start < bytes.size(); start += BytesPerLine) {
        const std::span<const std::uint8_t> line = bytes.subspan(start, std::min(BytesPerLine, bytes.size() - start));
        char field[16];
        std::snprintf(field, sizeof field, "%08X ", static_cast<unsigned>(loadAddress + start));
        text += field;
        for (std::size_t i = 0; i < BytesPerLine; ++i) {
            if (i % GroupSize == 0) text += ' ';
            if (i < line.size()) {
                std::snprintf(field, sizeof field, "%02X ", line[i]);
                text += field;
            } else {
                text += "   ";
            }
        }
        text += " |";
        for (const std::uint8_t byte : line) text += IsPrintable(byte) ? static_cast<char>(byte) : '.';
        text += "|\n";
    }
    return text;
}

}  // namespace nelkor
