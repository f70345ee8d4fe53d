// The 16-bit CRC that .inf files carry: polynomial 0x1021, initial value 0,
// no reflection, no final XOR (the XMODEM form). "123456789" gives 0x31C3.
#pragma once

#include <cstdint>
#include <span>

namespace nelkor {

// The CRC of bytes; with crc, of the bytes whose CRC that was followed by these.
std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes, std::uint16_t crc = 0);

}  // namespace nelkor
