/*
 * Hashes one block of bytes in a single call, through a Sha1 object that lives only for that call.
 */
#include "host/Sha1.h"

namespace nelkor {

Sha1Digest Sha1Of(std::span<const std::uint8_t> bytes) {
    Sha1 hash;
    hash.Add(bytes);
    return hash.Finish();
}

}  // namespace nelkor
