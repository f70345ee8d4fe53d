/*
 * Spells a byte in `|` notation by taking off bit 7 first and then writing the seven bits left, so
 * 0xFF becomes |!|?.
 */
#include "views/VisibleBytes.h"

namespace nelkor {

void AppendVisible(std::string& out, std::uint8_t byte) {
    if (byte >= 0x80) {
        out += "|!";
        byte &= 0x7F;
    }
    if (byte == '|') {
        out += "||";
    } else if (IsPrintable(byte)) {
        out += static_cast<char>(byte);
    } else if (byte == 0x7F) {
        out += "|?";
    } else {
        out += '|';
        out += static_cast<char>(byte + 0x40);
    }
}

}  // namespace nelkor
