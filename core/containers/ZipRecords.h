// The signatures and fixed sizes of a zip archive's records, shared by the
// directory and the member reader.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nelkor::zip {

constexpr std::uint32_t LocalHeaderSignature = 0x04034B50;    // PK\3\4
constexpr std::uint32_t CentralHeaderSignature = 0x02014B50;  // PK\1\2
constexpr std::uint32_t EndSignature = 0x06054B50;            // PK\5\6
constexpr std::uint32_t Zip64EndSignature = 0x06064B50;       // PK\6\6
constexpr std::uint32_t Zip64LocatorSignature = 0x07064B50;   // PK\6\7
constexpr std::uint32_t DescriptorSignature = 0x08074B50;     // PK\7\8, also a split archive's first mark

constexpr std::size_t LocalHeaderSize = 30;
constexpr std::size_t CentralHeaderSize = 46;
constexpr std::size_t EndSize = 22;
constexpr std::size_t Zip64EndSize = 56;
constexpr std::size_t Zip64LocatorSize = 20;
// The end record and the longest comment it can carry.
constexpr std::size_t EndSearchSize = EndSize + 0xFFFF;

constexpr std::uint16_t Zip64ExtraId = 0x0001;
// A 32-bit size or offset, or a 16-bit count, that says "see the zip64 field".
constexpr std::uint32_t Saturated32 = 0xFFFFFFFF;
constexpr std::uint16_t Saturated16 = 0xFFFF;

constexpr std::uint16_t Utf8NameFlag = 0x0800;
constexpr std::uint16_t DescriptorFlag = 0x0008;

}  // namespace nelkor::zip
