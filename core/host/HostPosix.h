// What the POSIX host files share: the system's error numbers as failures,
// and writing whole spans to descriptors.
#pragma once

#include <cstdint>
#include <span>

#include "host/ByteFeed.h"
#include "model/Result.h"

namespace nelkor::posix {

// The failure of errno error, in the C library's words.
Failure Failed(int error);

// Writes all bytes to fd, resuming after short writes and signals; 0 or
// the first errno.
int WriteAll(int fd, std::span<const std::uint8_t> bytes);
// The same for the bytes of a feed, piece by piece: done, the host's
// failure, or the feed's.
Result<void> WriteAll(int fd, const ByteFeed& bytes);

// Flushes fd to disk, where the file can be (a terminal or pipe cannot);
// 0 or errno.
int Flush(int fd);

// Writes bytes into the device or FIFO at path, relative to the folder's
// descriptor (AT_FDCWD: the current folder), following a link there only
// with follow. Opened without blocking, so a FIFO with no reader fails at
// once; the writes then block as usual. A regular file or folder found
// there instead (put there since path was looked at) is not written.
Result<void> WriteIntoDevice(int folder, const char* path, const ByteFeed& bytes, bool follow);

}  // namespace nelkor::posix
