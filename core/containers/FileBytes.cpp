#include "containers/FileBytes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>
#include <memory>
#include <mutex>
#include <vector>

#include "host/ReadOnlyFile.h"

namespace nelkor {
namespace {

// Short reads are served from a few blocks of the file kept in memory:
// catalogues and directories lie close together, and a walk reads them in
// order. Reads of a whole block or more go straight to the file.
constexpr std::size_t BlockSize = 64 * 1024;
constexpr std::size_t BlocksKept = 8;

class FileBytes final : public ByteSource {
public:
    FileBytes(std::unique_ptr<ReadOnlyFile> file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

    std::uint64_t Size() const override { return size_; }

    std::uint64_t Read(std::uint64_t pos, std::span<std::uint8_t> out) const override {
        const std::size_t inside =
            pos < size_ ? static_cast<std::size_t>(std::min<std::uint64_t>(size_ - pos, out.size())) : 0;
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(), std::uint8_t{0});
        if (inside == 0) return 0;

        const std::lock_guard<std::mutex> lock(mutex_);
        if (inside >= BlockSize) return Filled(file_->ReadAt(pos, out.first(inside)), out.first(inside));
        std::uint64_t got = 0;
        for (std::size_t done = 0; done < inside;) {
            const std::uint64_t at = pos + done;
            const Block& block = BlockAt(at / BlockSize * BlockSize);
            const std::size_t offset = static_cast<std::size_t>(at - block.Start);
            const std::size_t part = std::min(inside - done, BlockSize - offset);
            const std::size_t held = offset < block.Held ? std::min(part, block.Held - offset) : 0;
            std::memcpy(out.data() + done, block.Bytes.data() + offset, held);
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(done + held),
                      out.begin() + static_cast<std::ptrdiff_t>(done + part), std::uint8_t{0});
            got += held;
            done += part;
        }
        return got;
    }

private:
    struct Block {
        std::uint64_t Start = 0;
        std::size_t Held = 0;  // the bytes the file gave; the rest are not used
        std::uint64_t LastUse = 0;
        bool Valid = false;
        std::vector<std::uint8_t> Bytes;
    };

    // Zeroes what a read left of out; the count it read.
    static std::uint64_t Filled(std::uint64_t got, std::span<std::uint8_t> out) {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(got), out.end(), std::uint8_t{0});
        return got;
    }

    // The block that begins at start, read into the one used longest ago
    // unless it is kept.
    const Block& BlockAt(std::uint64_t start) const {
        ++uses_;
        Block* oldest = &blocks_.front();
        for (Block& block : blocks_) {
            if (block.Valid && block.Start == start) {
                block.LastUse = uses_;
                return block;
            }
            if (!block.Valid || block.LastUse < oldest->LastUse) oldest = &block;
        }
        oldest->Bytes.resize(BlockSize);
        oldest->Start = start;
        oldest->Held = static_cast<std::size_t>(
            file_->ReadAt(start, std::span(oldest->Bytes).first(static_cast<std::size_t>(
                                     std::min<std::uint64_t>(BlockSize, size_ - start)))));
        oldest->LastUse = uses_;
        oldest->Valid = true;
        return *oldest;
    }

    std::unique_ptr<ReadOnlyFile> file_;
    std::uint64_t size_;
    mutable std::mutex mutex_;  // one read at a time: the blocks and the file's last failure are shared
    mutable std::array<Block, BlocksKept> blocks_;
    mutable std::uint64_t uses_ = 0;
};

}  // namespace

Result<SharedBytes> OpenFileBytes(const std::string& path) {
    auto file = std::make_unique<ReadOnlyFile>(path);
    std::uint64_t size = 0;
    if (!file->Length(size)) return Failure{file->Reason()};
    return SharedBytes(std::make_shared<FileBytes>(std::move(file), size));
}

}  // namespace nelkor

namespace nelkor {

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    Result<SharedBytes> bytes = OpenFileBytes(path);
    if (!bytes) return Failure{bytes.Reason()};
    const ByteSource& source = **bytes;
    if (source.Size() > std::numeric_limits<std::size_t>::max()) return Failure{"the file is too large to hold"};
    std::vector<std::uint8_t> whole;
    try {
        whole.resize(static_cast<std::size_t>(source.Size()));
    } catch (const std::bad_alloc&) {
        return Failure{"not enough memory for a file of this size"};
    }
    if (source.Read(0, whole) != whole.size()) return Failure{FileReadShortReason};
    return whole;
}

}  // namespace nelkor
