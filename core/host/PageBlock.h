// Blocks of whole pages straight from the host's memory service, for large
// images: one implementation per host, in its ImageFile file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nelkor {

// A block of size bytes, its pages ready to be written. Throws
// std::bad_alloc when none can be had.
std::uint8_t* ObtainPages(std::size_t size);
void ReleasePages(std::uint8_t* block, std::size_t size);

}  // namespace nelkor
