/*
 * Feeds bytes to nettle's running SHA-1 context, which sits behind the State pointer so that
 * nettle's header stays out of the class's own.
 */
#include "host/Sha1.h"

#include <nettle/sha1.h>

namespace nelkor {

struct Sha1::State {
    sha1_ctx Context;
};

Sha1::Sha1() : state_(std::make_unique<State>()) { sha1_init(&state_->Context); }

// Defined here because unique_ptr can delete a State only where that type is complete.
Sha1::~Sha1() = default;

void Sha1::Add(std::span<const std::uint8_t> bytes) { sha1_update(&state_->Context, bytes.size(), bytes.data()); }

Sha1Digest Sha1::Finish() {
    Sha1Digest digest{};
    sha1_digest(&state_->Context, digest.size(), digest.data());  // also starts the context afresh
    return digest;
}

}  // namespace nelkor
