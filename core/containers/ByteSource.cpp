/*
 * Serves reads from a block held in memory or from a window onto another source. Both clip a
 * request to what they hold and zero the rest of the caller's buffer, so it is filled whatever the
 * position. Windows share ownership of their source and may be nested, each adding its own offset.
 */
#include "containers/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace nelkor {
namespace {

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    std::uint64_t Read(std::uint64_t pos, std::span<std::uint8_t> out) const override {
        std::size_t held = 0;
        // Tested before the subtraction below, which would wrap round for a position past the end.
        if (pos < bytes_.size()) {
            held = static_cast<std::size_t>(std::min<std::uint64_t>(bytes_.size() - pos, out.size()));
            // An empty span may carry no address, which memcpy may not be given.
            if (held > 0) std::memcpy(out.data(), bytes_.data() + pos, held);
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(held), out.end(), std::uint8_t{0});
        return held;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

class BytesOfRun final : public ByteSource {
public:
    BytesOfRun(SharedBytes source, std::uint64_t offset, std::uint64_t length)
        : source_(std::move(source)), offset_(offset), length_(length) {}

    std::uint64_t Size() const override { return length_; }

    std::uint64_t Read(std::uint64_t pos, std::span<std::uint8_t> out) const override {
        // With length_ 10, a read of 4 bytes at 8 has 2 inside: the last 2 of out are zeroed, and
        // the source is asked for 2 at offset_ + 8, so bytes beyond the window never show.
        const std::uint64_t inside = pos < length_ ? std::min<std::uint64_t>(length_ - pos, out.size()) : 0;
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(), std::uint8_t{0});
        if (inside == 0) return 0;
        // The source zeroes what it lacks of this part, and its count, which may be below inside,
        // is passed on.
        return source_->Read(offset_ + pos, out.first(static_cast<std::size_t>(inside)));
    }

private:
    SharedBytes source_;
    std::uint64_t offset_;
    std::uint64_t length_;
};

}  // namespace

SharedBytes BytesInMemory(std::vector<std::uint8_t> bytes) { return std::make_shared<MemoryBytes>(std::move(bytes)); }

SharedBytes BytesWithin(SharedBytes source, std::uint64_t offset, std::uint64_t length) {
    return std::make_shared<BytesOfRun>(std::move(source), offset, length);
}

}  // namespace nelkor
