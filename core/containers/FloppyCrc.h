// The CRC that guards the ID and data fields of FM and MFM sectors:
// CRC-16/CCITT, polynomial 0x1021, initial value 0xFFFF, most significant
// bit first, no reflection, no final XOR. A field stores it high byte first,
// so the CRC run over the field and its two CRC bytes gives 0. The CRC of
// "123456789" is 0x29B1; of the MFM sync A1 A1 A1 alone, 0xCDB4.
#pragma once

#include <cstdint>
#include <span>

namespace nelkor {

inline constexpr std::uint16_t FloppyCrcStart = 0xFFFF;

// The CRC after one more byte.
std::uint16_t FloppyCrcAdd(std::uint16_t crc, std::uint8_t byte);

// The CRC of bytes, going on from crc (the CRC of what came before them).
std::uint16_t FloppyCrc(std::span<const std::uint8_t> bytes, std::uint16_t crc = FloppyCrcStart);

}  // namespace nelkor
