/*
 * Formats numbers at a fixed width, zero-padded and in capitals, in stack buffers with room for
 * the terminating zero.
 */
#include "containers/ContainerText.h"

#include <cstdio>

namespace nelkor {

std::string HexByte(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string Hex32(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

}  // namespace nelkor
