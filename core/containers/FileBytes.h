// A host file's bytes, read where they are asked for rather than whole:
// positioned reads through the host's file service (host/ReadOnlyFile.h),
// with a small cache for the short reads of catalogues and directories.
// Memory stays the same whatever the file's size.
#pragma once

#include <string>
#include <vector>

#include "containers/ByteSource.h"
#include "model/Result.h"

namespace nelkor {

// Why bytes that a file held when it was opened did not arrive: it was cut
// short, or a read failed, while it was open.
inline constexpr const char* FileReadShortReason =
    "the image file could not be read whole: it was cut short or a read failed while it was open";

// The bytes of the regular file at path; its size is taken once, as it is
// when opened. Bytes that it no longer holds, or that fail to read, read as
// 0x00 and are missing from Read's count. The host's reason when the file
// cannot be opened, or is no regular file.
Result<SharedBytes> OpenFileBytes(const std::string& path);

}  // namespace nelkor

namespace nelkor {

// Every byte of the file at path, or why not (as OpenFileBytes, or when
// they do not all arrive).
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace nelkor
