#include "text/MachineCharacters.h"

#include <array>

namespace nelkor {
namespace {

constexpr std::string_view Pound = "\xC2\xA3";
constexpr int RowCells = 40;

// U+0000 to U+10FFFF as UTF-8.
std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The teletext English set's characters for 0x00 to 0x7F: ASCII but for
// twelve codes; control codes as spaces.
const std::array<std::string, 128>& TeletextCharacters() {
    static const std::array<std::string, 128> characters = [] {
        std::array<std::string, 128> table;
        for (char32_t code = 0; code < 128; ++code) table[code] = code < 0x20 ? " " : Utf8(code);
        const std::pair<std::uint8_t, char32_t> differences[] = {
            {0x23, 0x00A3}, {0x5B, 0x2190}, {0x5C, 0x00BD}, {0x5D, 0x2192}, {0x5E, 0x2191}, {0x5F, 0x0023},
            {0x60, 0x2015}, {0x7B, 0x00BC}, {0x7C, 0x2016}, {0x7D, 0x00BE}, {0x7E, 0x00F7}, {0x7F, 0x25A0},
        };
        for (const auto& [byte, code] : differences) table[byte] = Utf8(code);
        return table;
    }();
    return characters;
}

// The 2 x 3 mosaics of the codes with bit 5 set, by their six sextant
// bits: bits 0 to 4 of the code and bit 6 as the sixth.
const std::array<std::string, 64>& Mosaics() {
    static const std::array<std::string, 64> mosaics = [] {
        std::array<std::string, 64> table;
        for (unsigned s = 0; s < 64; ++s) {
            if (s == 0) {
                table[s] = " ";
            } else if (s == 63) {
                table[s] = Utf8(0x2588);
            } else if (s == 21) {
                table[s] = Utf8(0x258C);
            } else if (s == 42) {
                table[s] = Utf8(0x2590);
            } else {
                table[s] = Utf8(0x1FB00 + s - 1 - (s > 21 ? 1 : 0) - (s > 42 ? 1 : 0));
            }
        }
        return table;
    }();
    return mosaics;
}

// The screen byte that the OS stores for a printed character: it swaps
// '#', '_' and '£' into the places where teletext shows them.
std::uint8_t ScreenByte(std::uint8_t printed) {
    switch (printed) {
        case 0x23:
            return 0x5F;
        case 0x5F:
            return 0x60;
        case 0x60:
            return 0x23;
        default:
            return printed;
    }
}

// The length of the well-formed UTF-8 character at text[i], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    if (code <= 0x9F) return 0;  // the C1 control characters
    return length;
}

}  // namespace

void AppendCharacter(std::string& out, std::uint8_t byte, Charset charset) {
    if (byte == 0x60 && charset != Charset::Ascii) {
        out += Pound;
    } else {
        out += static_cast<char>(byte);
    }
}

std::string_view TeletextCharacter(std::uint8_t screenByte) { return TeletextCharacters()[screenByte & 0x7F]; }

std::string_view TeletextMosaic(std::uint8_t screenByte) {
    return Mosaics()[(screenByte & 0x1F) | ((screenByte & 0x40) >> 1)];
}

void TeletextRow::Append(std::string& out, std::uint8_t printed) {
    if (cells_ == RowCells) Reset();
    ++cells_;
    AppendScreenByte(out, printed >= 0x80 ? printed : ScreenByte(printed));
}

// A control code takes effect at its own cell (steady, height, graphics
// shape, hold) or after it (colours, which choose alphanumerics or
// graphics, and release). Its cell shows the held mosaic when graphics were
// on before it and hold was on before or after it, unless it changes the
// height; else a space, and nothing is held any more.
void TeletextRow::AppendScreenByte(std::string& out, std::uint8_t screenByte) {
    const std::uint8_t code = screenByte & 0x7F;
    if (code >= 0x20) {
        if (graphics_ && (code & 0x20)) {
            held_ = code;
            out += TeletextMosaic(code);
        } else {
            if (!graphics_) held_ = 0x20;
            out += TeletextCharacter(code);
        }
        return;
    }
    const bool graphicsBefore = graphics_;
    const bool holdBefore = hold_;
    if (code == 0x1E) hold_ = true;
    const bool changesHeight = code == 0x0C || code == 0x0D;
    if (graphicsBefore && (holdBefore || hold_) && !changesHeight) {
        out += TeletextMosaic(held_);
    } else {
        out += ' ';
        held_ = 0x20;
    }
    if (code >= 0x01 && code <= 0x07) graphics_ = false;
    if (code >= 0x11 && code <= 0x17) graphics_ = true;
    if (code == 0x1F) hold_ = false;
}

std::string TerminalSafe(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            safe += IsControlByte(byte) ? '?' : static_cast<char>(byte);
            ++i;
        } else if (const std::size_t length = Utf8Length(text, i)) {
            safe.append(text.substr(i, length));
            i += length;
        } else {
            safe += '?';
            ++i;
        }
    }
    return safe;
}

std::string WithMachinePounds(std::string_view typed) {
    std::string bytes;
    bytes.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed.substr(i).starts_with(Pound)) {
            bytes += '\x60';
            ++i;
        } else {
            bytes += typed[i];
        }
    }
    return bytes;
}

}  // namespace nelkor
