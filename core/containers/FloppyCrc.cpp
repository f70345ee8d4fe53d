#include "containers/FloppyCrc.h"

#include "text/Crc16.h"

namespace nelkor {

// The CRC that .inf files carry (text/Crc16.h), begun from another value.

std::uint16_t FloppyCrcAdd(std::uint16_t crc, std::uint8_t byte) { return Crc16Xmodem(std::span(&byte, 1), crc); }

std::uint16_t FloppyCrc(std::span<const std::uint8_t> bytes, std::uint16_t crc) { return Crc16Xmodem(bytes, crc); }

}  // namespace nelkor
