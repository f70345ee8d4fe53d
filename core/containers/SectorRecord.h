// One sector as a track recorded it: the ID field that names it and what
// the data field after the ID held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nelkor {

enum class Density { Fm, Mfm };

inline constexpr std::size_t SectorBytes = 256;

struct SectorRecord {
    // The ID as recorded: track (C), side (H), sector (R) and size code (N,
    // the data is 128 << N bytes); its CRC held.
    std::uint8_t Cylinder = 0;
    std::uint8_t Head = 0;
    std::uint8_t Number = 0;
    std::uint8_t SizeCode = 0;
    Density Encoding = Density::Fm;

    bool HasData = false;   // a data field followed the ID
    bool DataGood = false;  // its CRC held, and no weak cell lay in it
    bool Deleted = false;   // its mark was the deleted data mark
    // The data, when it is good and 256 bytes; else none, so that a track
    // of IDs alone costs little.
    std::vector<std::uint8_t> Data;

    std::size_t DataSize() const { return std::size_t{128} << (SizeCode & 3); }
};

}  // namespace nelkor
