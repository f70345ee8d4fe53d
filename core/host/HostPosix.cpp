/*
 * Writes spans and feeds to descriptors until done or failed; WriteIntoDevice wraps the feed write
 * in an open, a type check, a flush and a close.
 */
#include "host/HostPosix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nelkor::posix {

Failure Failed(int error) { return {std::strerror(error), error}; }

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A zero return sets no errno, and retrying it could loop forever, hence EIO.
        if (put == 0) return EIO;
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return 0;
}

Result<void> WriteAll(int fd, const ByteFeed& bytes) {
    return PourOrFail<int>(bytes, [fd](std::span<const std::uint8_t> piece) { return WriteAll(fd, piece); }, Failed);
}

// fsync answers EINVAL or ENOTSUP where syncing does not apply; both count as success.
int Flush(int fd) { return ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP ? errno : 0; }

Result<void> WriteIntoDevice(int folder, const char* path, const ByteFeed& bytes, bool follow) {
    const int fd = ::openat(folder, path, O_WRONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return Failed(errno);
    struct stat opened {};
    // fstat on the descriptor judges the very object that was opened, whatever the path names by
    // now.
    int error = ::fstat(fd, &opened) != 0 ? errno : 0;
    if (error == 0 && (S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode))) error = EAGAIN;
    const int flags = error == 0 ? ::fcntl(fd, F_GETFL) : 0;
    // Were O_NONBLOCK left on, a full FIFO would fail the write with EAGAIN, which WriteAll
    // returns as an error.
    if (error == 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
    Result<void> written = error == 0 ? WriteAll(fd, bytes) : Result<void>(Failed(error));
    if (written && (error = Flush(fd)) != 0) written = Failed(error);
    if (::close(fd) != 0 && written) written = Failed(errno);
    return written;
}

}  // namespace nelkor::posix
