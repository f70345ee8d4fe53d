/*
 * Owns an image's bytes as one block and tells ADFS from DFS by four bytes of it. Allocate and
 * Release keep block and size in step, so reads need only compare positions with the size.
 */
#include "model/DiskImage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "containers/ImageFile.h"

namespace nelkor {

DiskImage DiskImage::FromBytes(std::span<const std::uint8_t> bytes) {
    DiskImage image;
    auto block = image.Allocate(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return image;
}

void DiskImage::CopyOut(std::uint64_t pos, std::span<std::uint8_t> out) const {
    std::size_t available = 0;
    if (pos < size_) {
        available = static_cast<std::size_t>(std::min<std::uint64_t>(size_ - pos, out.size()));
        std::memcpy(out.data(), block_.get() + pos, available);
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(available), out.end(), std::uint8_t{0});
}

bool DiskImage::Contains(std::uint64_t pos, std::uint64_t length) const {
    // Avoids pos + length, which could wrap: with 1000 bytes held, pos 900 and length 101 fail
    // because 101 exceeds 100.
    return pos <= size_ && length <= size_ - pos;
}

void DiskImage::Release() {
    block_.reset();
    size_ = 0;
}

std::span<std::uint8_t> DiskImage::Allocate(std::uint64_t size) {
    // The old block goes first, so a throw below leaves no image held.
    Release();
    if (size > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
    const auto bytes = static_cast<std::size_t>(size);
    block_ = {ObtainImageBlock(bytes), ImageBlockRelease{bytes}};
    size_ = size;
    return {block_.get(), static_cast<std::size_t>(size)};
}

void ImageBlockRelease::operator()(std::uint8_t* block) const { ReleaseImageBlock(block, Size); }

DiskFormat DetectFormat(const DiskImage& image) {
    static constexpr std::array<std::uint8_t, 4> Signature{'H', 'u', 'g', 'o'};
    std::array<std::uint8_t, 4> bytes{};
    // Bytes past the end read as zero, so an image too short for the signature counts as DFS.
    image.CopyOut(0x201, bytes);
    return bytes == Signature ? DiskFormat::Adfs : DiskFormat::Dfs;
}

}  // namespace nelkor
