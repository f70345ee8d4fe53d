/*
 * Computes SHA-1 through BCrypt, with one algorithm provider for the process and one hash handle
 * for each object. Add feeds the handle, and Finish takes the digest and puts a new handle in its
 * place.
 */
#include "host/Sha1.h"

#include <windows.h>
#include <bcrypt.h>

#include <limits>
#include <stdexcept>

namespace nelkor {
namespace {

// The system's SHA-1 provider, opened once for the process.
BCRYPT_ALG_HANDLE Provider() {
    // If the opening throws, the static stays uninitialised and the next call tries again.
    static const BCRYPT_ALG_HANDLE provider = [] {
        BCRYPT_ALG_HANDLE opened = nullptr;
        if (BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA1_ALGORITHM, nullptr, 0) < 0) {
            throw std::runtime_error("the system's SHA-1 cannot be had");
        }
        return opened;
    }();
    return provider;
}

BCRYPT_HASH_HANDLE NewHash() {
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCryptCreateHash(Provider(), &hash, nullptr, 0, nullptr, 0, 0) < 0) {
        throw std::runtime_error("the system's SHA-1 cannot be had");
    }
    return hash;
}

}  // namespace

struct Sha1::State {
    BCRYPT_HASH_HANDLE Hash = nullptr;
};

Sha1::Sha1() : state_(std::make_unique<State>()) { state_->Hash = NewHash(); }

Sha1::~Sha1() { BCryptDestroyHash(state_->Hash); }

void Sha1::Add(std::span<const std::uint8_t> bytes) {
    // BCryptHashData counts in a 32-bit ULONG, so a longer span goes in pieces: 5368709120 bytes
    // pass as 4294967295 and then 1073741825.
    constexpr std::size_t Most = std::numeric_limits<ULONG>::max();
    while (!bytes.empty()) {
        const std::size_t piece = bytes.size() < Most ? bytes.size() : Most;
        BCryptHashData(state_->Hash, const_cast<PUCHAR>(bytes.data()), static_cast<ULONG>(piece), 0);
        bytes = bytes.subspan(piece);
    }
}

Sha1Digest Sha1::Finish() {
    Sha1Digest digest{};
    BCryptFinishHash(state_->Hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    // A finished hash made without the reusable flag takes no more data, so it is replaced.
    BCryptDestroyHash(state_->Hash);
    state_->Hash = NewHash();
    return digest;
}

}  // namespace nelkor
