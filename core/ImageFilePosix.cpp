// Loading an image file on a POSIX host. O_NONBLOCK keeps a FIFO or device
// from blocking the open; such files are refused since only regular files
// have a length to compare the read against.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "ImageFile.h"

namespace nelkor {
namespace {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), error_(fd_ < 0 ? errno : 0) {
        if (fd_ >= 0) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // The length of a regular file; false for anything else (a folder, a
    // device), which cannot be taken as an image.
    bool Length(std::uint64_t& length) {
        struct stat info {};
        if (fd_ < 0) return false;
        if (::fstat(fd_, &info) != 0) return Fail(errno);
        if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
        if (!S_ISREG(info.st_mode)) return Fail(EINVAL);
        length = static_cast<std::uint64_t>(info.st_size);
        return true;
    }

    // Reads until out is full, the file ends or a read fails; the count read.
    std::uint64_t ReadAll(std::span<std::uint8_t> out) {
        std::uint64_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::read(fd_, out.data() + done, out.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) error_ = errno;
            if (got <= 0) break;
            done += static_cast<std::uint64_t>(got);
        }
        return done;
    }

    // The reason of the last failure, as the host words it.
    std::string Reason() const {
        if (error_ == EINVAL) return "not a regular file";
        return error_ != 0 ? std::strerror(error_) : "the file ended before its length was read";
    }

private:
    bool Fail(int error) {
        error_ = error;
        return false;
    }

    int fd_;
    int error_;
};

// Blocks from this size on are mapped with their pages populated at once:
// faulting them in page by page as the read fills them costs more than the
// read itself. Smaller ones come from the heap, where the sanitizers guard
// their edges.
constexpr std::size_t MappedBlockSize = 64 * 1024;

// Blocks of a huge page or more start on a huge-page boundary and ask for
// huge pages instead: the read then faults in, clears and maps 2 MiB at a
// time, each cleared just before the read fills it, while its bytes are
// still in the cache; populating the whole block first would clear it all
// and have the read fetch it back from memory. Whatever the pages, the block
// is anonymous memory of this process's own: a private copy of the file's
// bytes that no other process can change or cut short.
constexpr std::size_t HugePageSize = 2 * 1024 * 1024;

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

void* MapAnonymous(std::size_t size, int flags) {
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return block;
}

// size bytes, rounded up to whole pages, from a huge-page boundary on: a
// huge page more is mapped and the unaligned ends are given back. Where the
// host has no huge pages to give, the hint is ignored.
std::uint8_t* MapHugeBlock(std::size_t size) {
    if (size > std::numeric_limits<std::size_t>::max() - 2 * HugePageSize) throw std::bad_alloc();
    const std::size_t kept = RoundUp(size, static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
    auto* mapped = static_cast<std::uint8_t*>(MapAnonymous(kept + HugePageSize, 0));
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    auto* block = mapped + (RoundUp(address, HugePageSize) - address);
    if (block != mapped) ::munmap(mapped, static_cast<std::size_t>(block - mapped));
    ::munmap(block + kept, HugePageSize - static_cast<std::size_t>(block - mapped));
    ::madvise(block, kept, MADV_HUGEPAGE);
    return block;
}

}  // namespace

std::uint8_t* ObtainImageBlock(std::size_t size) {
    if (size < MappedBlockSize) return new std::uint8_t[size];  // not value-initialised: the read fills it
    if (size >= HugePageSize) return MapHugeBlock(size);
    return static_cast<std::uint8_t*>(MapAnonymous(size, MAP_POPULATE));
}

void ReleaseImageBlock(std::uint8_t* block, std::size_t size) {
    if (size < MappedBlockSize) {
        delete[] block;
    } else {
        ::munmap(block, size);
    }
}

Result<DiskImage> LoadImageFile(const std::string& path) {
    ReadOnlyFile file(path);
    std::uint64_t length = 0;
    if (!file.Length(length)) return Failure{file.Reason()};
    DiskImage image;
    std::span<std::uint8_t> block;
    try {
        block = image.Allocate(length);
    } catch (const std::bad_alloc&) {
        return Failure{"not enough memory for an image of this size"};
    }
    if (file.ReadAll(block) != length) return Failure{file.Reason()};
    return image;
}

}  // namespace nelkor
