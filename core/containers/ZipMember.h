// Reading one member of a zip archive: stored and deflated members; every
// other method, encryption, and sizes that lie refused by name.
#pragma once

#include <cstdint>
#include <string>

#include "containers/ByteSource.h"
#include "containers/ZipDirectory.h"
#include "model/Result.h"

namespace nelkor {

// The member's bytes: a stored member's as a run of the file, a deflated
// one's inflated in memory. Its data is never read past the compressed
// size the central directory gives. Refused, with the reason: encrypted;
// compressed with another method; a deflated member that would inflate
// past LargestDiskSize; a local header that disagrees with the central
// directory; data that runs past the end of the file; inflating to more or
// fewer bytes than said, or deflate data that ends before or after its
// compressed size; a CRC-32 that differs.
Result<SharedBytes> ReadZipMember(const SharedBytes& file, const ZipMember& member);

// A zip compression method's name: "stored", "deflate", "bzip2", …; "an
// unknown method" for numbers the zip format gives no meaning.
std::string ZipMethodName(std::uint16_t method);

}  // namespace nelkor
