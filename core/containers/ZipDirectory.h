// A zip archive's central directory: its members with their names,
// methods, sizes and CRCs, found through the end record in the file's last
// 65,557 bytes, with the zip64 records where the sizes need them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "containers/ByteSource.h"
#include "containers/Recognition.h"
#include "model/Result.h"

namespace nelkor {

struct ZipMember {
    // The name as stored: UTF-8 when NameIsUtf8, else in the code page of
    // the system that made the archive.
    std::string Name;
    bool NameIsUtf8 = false;
    std::uint16_t Flags = 0;
    std::uint16_t Method = 0;
    std::uint32_t Crc = 0;
    std::uint64_t CompressedSize = 0;
    std::uint64_t Size = 0;
    std::uint64_t LocalHeaderOffset = 0;

    // Its data is encrypted (general flags bit 0, or bit 6 for the strong scheme).
    bool Encrypted() const { return (Flags & 0x0041) != 0; }
    // A folder's entry: its name ends in a slash.
    bool IsFolder() const { return !Name.empty() && Name.back() == '/'; }
};

// Recognised by a local header ("PK\3\4") or an empty archive's end record
// ("PK\5\6") at byte 0, or the mark of a split archive's first part
// ("PK\7\8"); the clause counts the members its end record gives: "a zip
// archive of 3 members".
Recognition RecognizeZip(const ByteSource& file);

// Every member the central directory lists, in its order. Refused, with the
// reason, when there is no end record, the archive is split into parts, or
// the directory is not where the end record says or is cut short.
Result<std::vector<ZipMember>> ReadZipDirectory(const ByteSource& file);

}  // namespace nelkor
