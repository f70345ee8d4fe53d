#include "containers/ImageFile.h"

#include <new>

#include "host/PageBlock.h"
#include "host/ReadOnlyFile.h"

namespace nelkor {
namespace {

// Blocks from this size on come from the host's page service; smaller ones
// from the heap, where the sanitizers guard their edges.
constexpr std::size_t PagedBlockSize = 64 * 1024;

}  // namespace

std::uint8_t* ObtainImageBlock(std::size_t size) {
    if (size < PagedBlockSize) return new std::uint8_t[size];  // not value-initialised: the read fills it
    return ObtainPages(size);
}

void ReleaseImageBlock(std::uint8_t* block, std::size_t size) {
    if (size < PagedBlockSize) {
        delete[] block;
    } else {
        ReleasePages(block, size);
    }
}

Result<DiskImage> LoadImageFile(const std::string& path) {
    ReadOnlyFile file(path);
    std::uint64_t length = 0;
    if (!file.Length(length)) return Failure{file.Reason()};
    DiskImage image;
    std::span<std::uint8_t> block;
    try {
        block = image.Allocate(length);
    } catch (const std::bad_alloc&) {
        return Failure{"not enough memory for an image of this size"};
    }
    if (file.ReadAll(block) != length) return Failure{file.Reason()};
    return image;
}

}  // namespace nelkor
