// gzip data: one or more members one after another, each a header, raw
// deflate data, and a trailer of the CRC-32 and the length (ISIZE, modulo
// 2^32) of what it inflates to. Known by its magic bytes 1F 8B 08, whatever
// the file's name.
#pragma once

#include <cstdint>
#include <string>

#include "containers/ByteSource.h"
#include "containers/Recognition.h"
#include "model/Result.h"

namespace nelkor {

struct GzipContents {
    // Every member's bytes, one after another, held in memory.
    SharedBytes Bytes;
    // The first member's original file name (its FNAME field) as stored,
    // ISO 8859-1; empty when it keeps none.
    std::string StoredName;
    std::uint64_t Members = 0;
};

// Recognised by the magic at byte 0; the clause gives the size the last
// member's ISIZE records: "gzip data holding 204,800 bytes".
Recognition RecognizeGzip(const ByteSource& file);

// Inflates every member to the end of the file. Refused, with the reason:
// data that would inflate past LargestDiskSize (as soon as it passes it,
// the rest left uninflated), a member cut short, damaged deflate data, a
// CRC-32 or ISIZE that does not match, bytes after a member that begin no
// further member, reserved header flags, a method other than deflate.
Result<GzipContents> InflateGzip(const ByteSource& file);

}  // namespace nelkor
