#include "text/Crc16.h"

#include <array>

namespace nelkor {
namespace {

using StepTable = std::array<std::uint16_t, 256>;

// One byte's step: the CRC c goes through the byte b as (c << 8) ^
// Steps[0][(c >> 8) ^ b]. Steps[k][v] is what the value v XORed into a byte
// becomes after that byte and k zero bytes more, so that eight bytes are
// taken in one step of eight independent lookups (the CRC is linear), not
// eight steps that each wait for the one before.
constexpr std::array<StepTable, 8> MakeSteps() {
    std::array<StepTable, 8> steps{};
    for (unsigned value = 0; value < 256; ++value) {
        unsigned crc = value << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
        steps[0][value] = static_cast<std::uint16_t>(crc);
    }
    for (std::size_t k = 1; k < steps.size(); ++k) {
        for (unsigned value = 0; value < 256; ++value) {
            const unsigned before = steps[k - 1][value];
            steps[k][value] = static_cast<std::uint16_t>((before << 8 & 0xFFFF) ^ steps[0][before >> 8]);
        }
    }
    return steps;
}

constexpr std::array<StepTable, 8> Steps = MakeSteps();

}  // namespace

std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes, std::uint16_t start) {
    unsigned crc = start;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        const std::uint8_t* b = bytes.data() + at;
        crc = Steps[7][(crc >> 8) ^ b[0]] ^ Steps[6][(crc & 0xFF) ^ b[1]] ^ Steps[5][b[2]] ^ Steps[4][b[3]] ^
              Steps[3][b[4]] ^ Steps[2][b[5]] ^ Steps[1][b[6]] ^ Steps[0][b[7]];
    }
    for (; at < bytes.size(); ++at) crc = (crc << 8 & 0xFFFF) ^ Steps[0][(crc >> 8) ^ bytes[at]];
    return static_cast<std::uint16_t>(crc);
}

}  // namespace nelkor
