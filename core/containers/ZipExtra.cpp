/*
 * Looks up the zip64 block in a header's extra field and copies its values over the header fields
 * that are saturated.
 */
#include "containers/ZipExtra.h"

#include "containers/SourceReads.h"
#include "containers/ZipRecords.h"

namespace nelkor {
namespace {

// The zip64 block's data, or an empty span when the extra field has none.
std::span<const std::uint8_t> Zip64Block(std::span<const std::uint8_t> extra) {
    // Each block has a 4-byte head, its id and length, before its data. The length check keeps at
    // within the span, so the subtraction cannot wrap; a block cut short ends the search as if
    // there were no zip64 block.
    for (std::size_t at = 0; extra.size() - at >= 4;) {
        const std::uint16_t id = Little16(extra, at);
        const std::size_t length = Little16(extra, at + 2);
        if (extra.size() - at - 4 < length) break;
        if (id == zip::Zip64ExtraId) return extra.subspan(at + 4, length);
        at += 4 + length;
    }
    return {};
}

}  // namespace

bool TakeZip64Fields(std::span<const std::uint8_t> extra, Zip64Fields& fields) {
    const auto block = Zip64Block(extra);
    std::size_t at = 0;
    const auto take = [&](std::uint64_t& field, std::size_t width) {
        if (block.size() - at < width) return false;
        field = width == 8 ? Little64(block, at) : Little32(block, at);
        at += width;
        return true;
    };
    // The block holds no gaps for fields that are not saturated: an offset follows at byte 0 when
    // it alone is, at byte 16 after both sizes. The order of these lines therefore matters.
    if (fields.Size == zip::Saturated32 && !take(fields.Size, 8)) return false;
    if (fields.CompressedSize == zip::Saturated32 && !take(fields.CompressedSize, 8)) return false;
    if (fields.LocalHeaderOffset == zip::Saturated32 && !take(fields.LocalHeaderOffset, 8)) return false;
    if (fields.StartDisk == zip::Saturated16) {
        std::uint64_t disk = 0;
        if (!take(disk, 4)) return false;
        fields.StartDisk = static_cast<std::uint32_t>(disk);
    }
    return true;
}

}  // namespace nelkor
