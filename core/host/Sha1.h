// SHA-1, the hash that emulators' and archives' lists of disk images
// publish, from the host's own library: nettle on Linux, the system's BCrypt
// on Windows. One implementation per host.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace nelkor {

using Sha1Digest = std::array<std::uint8_t, 20>;

class Sha1 {
public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void Add(std::span<const std::uint8_t> bytes);
    // The digest of everything added; the hash starts afresh afterwards.
    Sha1Digest Finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The digest of bytes, at once.
Sha1Digest Sha1Of(std::span<const std::uint8_t> bytes);

}  // namespace nelkor
