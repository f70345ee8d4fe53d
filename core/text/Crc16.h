// The 16-bit CRC that .inf files carry: polynomial 0x1021, initial value 0,
// no reflection, no final XOR (the XMODEM form). "123456789" gives 0x31C3.
#pragma once

#include <cstdint>
#include <span>

namespace nelkor {

std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes);

}  // namespace nelkor
