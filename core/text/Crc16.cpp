/*
 * Shifts each byte through the CRC, highest bit first; passing one call's result as the next start
 * value continues the sum.
 */
#include "text/Crc16.h"

namespace nelkor {

std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes, std::uint16_t start) {
    unsigned crc = start;
    for (const std::uint8_t byte : bytes) {
        crc ^= unsigned{byte} << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        crc &= 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
}

}  // namespace nelkor
