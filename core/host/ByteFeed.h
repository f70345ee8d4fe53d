// The bytes of a file to be written, handed over piece by piece, so that a
// large file is never held whole on its way out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/Result.h"

namespace nelkor {

struct ByteFeed {
    std::uint64_t Length = 0;
    // Fills piece with the bytes from offset on; why they cannot be had, or empty.
    std::function<std::string(std::uint64_t offset, std::span<std::uint8_t> piece)> Fill;
};

// The largest piece a feed is asked for; a multiple of the disks' sectors.
constexpr std::size_t FeedPieceSize = 1 << 20;

// Bytes held in memory, as a feed; they must outlive it.
inline ByteFeed FeedOf(std::span<const std::uint8_t> bytes) {
    return {bytes.size(), [bytes](std::uint64_t offset, std::span<std::uint8_t> piece) {
                std::memcpy(piece.data(), bytes.data() + offset, piece.size());
                return std::string();
            }};
}

// Hands the feed's bytes to write piece by piece, in one buffer. Stops at
// the first failure: write's error (a nonzero Error), or the feed's, whose
// reason goes to whyNotFed (the result is then Error{}).
template <typename Error, typename Write>
Error Pour(const ByteFeed& feed, std::string& whyNotFed, Write write) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(feed.Length, FeedPieceSize)));
    for (std::uint64_t offset = 0; offset < feed.Length;) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(feed.Length - offset, buffer.size()));
        const std::span<std::uint8_t> piece(buffer.data(), size);
        whyNotFed = feed.Fill(offset, piece);
        if (!whyNotFed.empty()) return Error{};
        if (const Error error = write(std::span<const std::uint8_t>(piece))) return error;
        offset += size;
    }
    return Error{};
}

// Pour's outcome as a Result: done, the host's failure (failed(error)), or
// the feed's, with its reason and no error number.
template <typename Error, typename Write, typename Failed>
Result<void> PourOrFail(const ByteFeed& feed, Write write, Failed failed) {
    std::string whyNotFed;
    if (const Error error = Pour<Error>(feed, whyNotFed, write)) return failed(error);
    if (!whyNotFed.empty()) return Failure{whyNotFed};
    return {};
}

}  // namespace nelkor
