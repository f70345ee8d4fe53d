// The bytes of a file that holds disks, or of one disk inside it, read on
// demand from wherever they are kept: a host file, a block in memory (an
// inflated member, a decoded recording), or a run of another source's bytes
// (a slot of a file of many disks).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace nelkor {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;
    // Fills out with the bytes from pos on. Bytes past the end, and bytes
    // the source could not read, read as 0x00; the count of bytes that
    // came from the source itself.
    virtual std::uint64_t Read(std::uint64_t pos, std::span<std::uint8_t> out) const = 0;
};

using SharedBytes = std::shared_ptr<const ByteSource>;

// Bytes held in memory.
SharedBytes BytesInMemory(std::vector<std::uint8_t> bytes);

// length bytes of source from offset on; those the source does not hold
// read as 0x00.
SharedBytes BytesWithin(SharedBytes source, std::uint64_t offset, std::uint64_t length);

}  // namespace nelkor
