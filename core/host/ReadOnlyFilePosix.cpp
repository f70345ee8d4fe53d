// Reading an image file on a POSIX host. O_NONBLOCK keeps a FIFO or device
// from blocking the open; such files are refused since only regular files
// have a length to read against.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/ReadOnlyFile.h"

namespace nelkor {

ReadOnlyFile::ReadOnlyFile(const std::string& path) : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (handle_ < 0) failure_.LibraryError = errno;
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

std::uint64_t ReadOnlyFile::ReadAt(std::uint64_t pos, std::span<std::uint8_t> out) {
    std::uint64_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(static_cast<int>(handle_), out.data() + done, out.size() - done,
                                    static_cast<off_t>(pos + done));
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

}  // namespace nelkor
