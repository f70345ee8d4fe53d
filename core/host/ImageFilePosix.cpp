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

#include "host/PageBlock.h"
#include "host/ReadOnlyFile.h"

namespace nelkor {

ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (handle_ < 0) {
        failure_.LibraryError = errno;
    } else {
        ::posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool ReadOnlyFile::Length(std::uint64_t& length) {
    struct stat info {};
    if (handle_ < 0) return false;
    if (::fstat(static_cast<int>(handle_), &info) != 0) return Fail(errno);
    if (S_ISDIR(info.st_mode)) return Fail(EISDIR);
    if (!S_ISREG(info.st_mode)) return Fail(EINVAL);
    length = static_cast<std::uint64_t>(info.st_size);
    return true;
}

std::uint64_t ReadOnlyFile::ReadAll(std::span<std::uint8_t> out) {
    std::uint64_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::read(static_cast<int>(handle_), out.data() + done, out.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failure_.LibraryError = errno;
        if (got <= 0) break;
        done += static_cast<std::uint64_t>(got);
    }
    return done;
}

std::string ReadOnlyFile::Reason() const {
    if (failure_.LibraryError == EINVAL) return "not a regular file";
    return failure_.LibraryError != 0 ? std::strerror(failure_.LibraryError) : "the file ended before its length was read";
}

bool ReadOnlyFile::Fail(int libraryError) {
    failure_.LibraryError = libraryError;
    return false;
}

namespace {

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

// Below a huge page, mapped with the pages populated at once: faulting them
// in page by page as the read fills them costs more than the read itself.
std::uint8_t* ObtainPages(std::size_t size) {
    if (size >= HugePageSize) return MapHugeBlock(size);
    return static_cast<std::uint8_t*>(MapAnonymous(size, MAP_POPULATE));
}

void ReleasePages(std::uint8_t* block, std::size_t size) { ::munmap(block, size); }

}  // namespace nelkor
