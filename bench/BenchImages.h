// The disk images that the benchmarks and bench/compare measure, built in
// memory with the test fixtures.
#pragma once

#include <cstdint>

#include "ImageBuilder.h"

namespace bench {

// An ADFS floppy of 640 KiB whose root is full: 45 short notes, the
// directory "Library" and the 200 KiB file "Picture".
fixtures::Bytes FullFloppy();

// FullFloppy's catalogue at the start of an ADFS hard disk of 64 MiB.
fixtures::Bytes HardDisk();

// The root slot of FullFloppy that holds the 200 KiB file.
constexpr int PictureSlot = 46;
constexpr std::uint32_t PictureLength = 200 * 1024;

// An 80-track DFS disk (200 KiB) with all 31 catalogue entries in use.
fixtures::Bytes FullDfsDisk();

// An ADFS image holding the given number of directories, the root included,
// each with up to ten subdirectories (laid out breadth first) and four files.
fixtures::Bytes DirectoryTree(int directories);

}  // namespace bench
