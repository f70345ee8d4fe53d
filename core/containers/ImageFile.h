// Loading an image file whole, on the host's file and memory services
// (ReadOnlyFile.h and PageBlock.h, one implementation per host).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/DiskImage.h"
#include "model/Result.h"

namespace nelkor {

// Opens the file read-only, takes its length, obtains a block of exactly
// that length and reads the file into it until the whole length has arrived
// or the read fails or ends early. The image when the count of bytes read
// equals the length; else the host's reason, and no block is kept.
Result<DiskImage> LoadImageFile(const std::string& path);

// A block of exactly size bytes, contents undefined, never null (also for 0
// bytes). Throws std::bad_alloc when none can be had.
std::uint8_t* ObtainImageBlock(std::size_t size);
// Gives back a block that ObtainImageBlock gave for this size.
void ReleaseImageBlock(std::uint8_t* block, std::size_t size);

}  // namespace nelkor
