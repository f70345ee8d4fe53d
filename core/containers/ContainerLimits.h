// How large the bytes inflated out of a container may grow.
#pragma once

#include <cstdint>

namespace nelkor {

// The largest disk the machine can address: an ADFS disc address keeps 21
// bits of sector number (its top three bits name the drive), 2^21 sectors
// of 256 bytes. No gzip stream or zip member is inflated past it.
constexpr std::uint64_t LargestDiskSize = std::uint64_t{1} << 29;

}  // namespace nelkor
