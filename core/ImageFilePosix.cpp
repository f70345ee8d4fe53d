// Loading an image file on a POSIX host. O_NONBLOCK keeps a FIFO or device
// from blocking the open; such files are refused since only regular files
// have a length to compare the read against.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "ImageFile.h"

namespace nelkor {
namespace {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        if (fd_ >= 0) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // The length of a regular file; false for anything else (a folder, a
    // device), which cannot be taken as an image.
    bool Length(std::uint64_t& length) const {
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return false;
        length = static_cast<std::uint64_t>(info.st_size);
        return true;
    }

    // Reads until out is full, the file ends or a read fails; the count read.
    std::uint64_t ReadAll(std::span<std::uint8_t> out) const {
        std::uint64_t done = 0;
        while (done < out.size()) {
            const ssize_t got = ::read(fd_, out.data() + done, out.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::uint64_t>(got);
        }
        return done;
    }

private:
    int fd_;
};

}  // namespace

bool LoadImageFile(const std::string& path, DiskImage& image) {
    ReadOnlyFile file(path);
    std::uint64_t length = 0;
    const bool sized = file.Length(length);
    image.Release();
    if (!file.IsOpen() || !sized) return false;
    std::span<std::uint8_t> block;
    try {
        block = image.Allocate(length);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (file.ReadAll(block) != length) {
        image.Release();
        return false;
    }
    return true;
}

}  // namespace nelkor
