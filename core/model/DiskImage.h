// The disk image held in memory, and the choice between DFS and ADFS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace nelkor {

// Every sector is 256 bytes. Where a disk's sectors lie in its image is the
// sector map's business (SectorMap.h).
constexpr std::uint64_t SectorSize = 256;

// Gives an image's block back to the host service that obtained it.
struct ImageBlockRelease {
    std::size_t Size = 0;
    void operator()(std::uint8_t* block) const;
};

// Every byte of an image file, in file order, or none. Read-only once loaded.
// Readers see it through a zero-padded view: a position past the end reads
// as 0x00, and nothing outside the held bytes is ever touched.
class DiskImage {
public:
    DiskImage() = default;
    DiskImage(DiskImage&&) noexcept = default;
    DiskImage& operator=(DiskImage&&) noexcept = default;
    DiskImage(const DiskImage&) = delete;
    DiskImage& operator=(const DiskImage&) = delete;

    // An image holding a copy of these bytes (for tests and in-memory use).
    static DiskImage FromBytes(std::span<const std::uint8_t> bytes);

    std::uint64_t Size() const { return size_; }
    std::span<const std::uint8_t> Bytes() const { return {block_.get(), static_cast<std::size_t>(size_)}; }

    // The byte at pos, or 0x00 past the end.
    std::uint8_t ByteAt(std::uint64_t pos) const { return pos < size_ ? block_[pos] : 0; }
    // Fills out with the bytes from pos on; those past the end read as 0x00.
    void CopyOut(std::uint64_t pos, std::span<std::uint8_t> out) const;
    // Whether bytes pos to pos + length - 1 all lie inside the image.
    bool Contains(std::uint64_t pos, std::uint64_t length) const;

    // Gives up the held bytes; afterwards no image is held.
    void Release();
    // Releases the held bytes, then holds a new block of exactly size bytes
    // whose contents are undefined. Throws std::bad_alloc when no such block
    // can be had; no image is held then.
    std::span<std::uint8_t> Allocate(std::uint64_t size);

private:
    std::unique_ptr<std::uint8_t[], ImageBlockRelease> block_;
    std::uint64_t size_ = 0;
};

// The two disk formats.
enum class DiskFormat { Dfs, Adfs };

// ADFS when image bytes 0x201 to 0x204 are exactly "Hugo" (bytes 1 to 4 of
// sector 2, where an ADFS root directory begins in every layout), DFS for
// every other image. The file's name plays no part.
DiskFormat DetectFormat(const DiskImage& image);

}  // namespace nelkor
