// Loading an image file on a POSIX host. O_NONBLOCK keeps a FIFO or device
// from blocking the open; such files are refused since only regular files
// have a length to compare the read against.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

}  // namespace

std::uint8_t* ObtainImageBlock(std::size_t size) {
    if (size < MappedBlockSize) return new std::uint8_t[size];  // not value-initialised: the read fills it
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    return static_cast<std::uint8_t*>(block);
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
