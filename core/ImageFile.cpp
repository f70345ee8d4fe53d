/*
 * Loads a whole file into a DiskImage: take the length, allocate a block of that size, then fill
 * it and compare the count read.
 */
#include "ImageFile.h"

#include <new>

#include "ReadOnlyFile.h"

namespace nelkor {
namespace {

bool Failed(std::string* whyFailed, std::string reason) {
    if (whyFailed) *whyFailed = std::move(reason);
    return false;
}

}  // namespace

bool LoadImageFile(const std::string& path, DiskImage& image, std::string* whyFailed) {
    ReadOnlyFile file(path);
    std::uint64_t length = 0;
    const bool sized = file.Length(length);
    // Released before the length result is looked at, so no failure leaves the caller with the
    // earlier image.
    image.Release();
    if (!sized) return Failed(whyFailed, file.Reason());
    std::span<std::uint8_t> block;
    try {
        block = image.Allocate(length);
    } catch (const std::bad_alloc&) {
        return Failed(whyFailed, "not enough memory for an image of this size");
    }
    // A smaller count would leave the block's tail unfilled, so the image is dropped.
    if (file.ReadAll(block) != length) {
        image.Release();
        return Failed(whyFailed, file.Reason());
    }
    return true;
}

}  // namespace nelkor
