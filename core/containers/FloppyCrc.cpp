#include "containers/FloppyCrc.h"

#include <array>

namespace nelkor {
namespace {

// Ahead[k][v]: the CRC, from 0, of the byte v followed by k zero bytes. The
// CRC is linear, so that of eight bytes is the sum (XOR) of each byte's by
// how many follow it, the CRC so far added into the first two.
using Tables = std::array<std::array<std::uint16_t, 256>, 8>;

constexpr Tables MakeAhead() {
    Tables ahead{};
    for (unsigned value = 0; value < 256; ++value) {
        unsigned crc = value << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        ahead[0][value] = static_cast<std::uint16_t>(crc);
    }
    for (std::size_t k = 1; k < ahead.size(); ++k) {
        for (unsigned value = 0; value < 256; ++value) {
            const unsigned before = ahead[k - 1][value];
            ahead[k][value] = static_cast<std::uint16_t>((before << 8) ^ ahead[0][before >> 8]);
        }
    }
    return ahead;
}
constexpr Tables Ahead = MakeAhead();

}  // namespace

std::uint16_t FloppyCrcAdd(std::uint16_t crc, std::uint8_t byte) {
    return static_cast<std::uint16_t>((crc << 8) ^ Ahead[0][(crc >> 8) ^ byte]);
}

std::uint16_t FloppyCrc(std::span<const std::uint8_t> bytes, std::uint16_t crc) {
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        const std::uint8_t* b = bytes.data() + at;
        crc = static_cast<std::uint16_t>(Ahead[7][b[0] ^ (crc >> 8)] ^ Ahead[6][b[1] ^ (crc & 0xFF)] ^ Ahead[5][b[2]] ^
                                         Ahead[4][b[3]] ^ Ahead[3][b[4]] ^ Ahead[2][b[5]] ^ Ahead[1][b[6]] ^
                                         Ahead[0][b[7]]);
    }
    for (; at < bytes.size(); ++at) crc = FloppyCrcAdd(crc, bytes[at]);
    return crc;
}

}  // namespace nelkor
