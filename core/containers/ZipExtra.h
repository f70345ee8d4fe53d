// A zip header's extra field: the zip64 block (id 0x0001) that holds the
// sizes, offset and disk number too large for the header's own fields.
#pragma once

#include <cstdint>
#include <span>

namespace nelkor {

// A header's fields as it gives them; those at their largest value
// (0xFFFFFFFF, or 0xFFFF for the disk) are taken from the zip64 block, in
// the block's order: size, compressed size, offset, disk.
struct Zip64Fields {
    std::uint64_t Size = 0;
    std::uint64_t CompressedSize = 0;
    std::uint64_t LocalHeaderOffset = 0;
    std::uint32_t StartDisk = 0;
};

// Replaces the saturated fields with the zip64 block's; false when a field
// is saturated and the extra field holds no zip64 value for it.
bool TakeZip64Fields(std::span<const std::uint8_t> extra, Zip64Fields& fields);

}  // namespace nelkor
