/*
 * Maps a text byte by byte for display, so a UTF-8 character of several bytes passes through
 * whole.
 */
#include "text/ShownText.h"

namespace nelkor {

bool IsControlCharacter(char ch) { return IsControlByte(static_cast<unsigned char>(ch)); }

std::string ShownText(std::string_view text, Charset charset) {
    std::string shown;
    shown.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsControlByte(byte)) {
            shown += '?';
        } else if (byte >= 0x80) {
            shown += ch;
        } else {
            // Only 0x20 to 0x7E get here, the range AppendCharacter takes.
            AppendCharacter(shown, byte, charset);
        }
    }
    return shown;
}

}  // namespace nelkor
