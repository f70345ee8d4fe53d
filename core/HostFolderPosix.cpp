// Writing below a host folder on a POSIX host: every call is relative to an
// open folder's descriptor (mkdirat, openat with O_NOFOLLOW, renameat).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "HostFolder.h"
#include "TemporaryName.h"

namespace nelkor {
namespace {

SaveResult HostError(int error) { return {SaveResult::Status::HostError, std::strerror(error)}; }

bool IsOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Writes all bytes to fd, flushes them to disk (where the file can be) and
// closes fd, whatever happens; 0 or the first errno.
int WriteFlushAndClose(int fd, std::span<const std::uint8_t> bytes) {
    int error = 0;
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put == 0 || errno != EINTR) {
            error = put == 0 ? EIO : errno;
        }
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

// A device or FIFO cannot be replaced by a rename: written into. Opened
// without blocking, so a FIFO with no reader fails at once; the writes then
// block as usual.
SaveResult WriteInPlace(int folder, const std::string& name, std::span<const std::uint8_t> bytes) {
    const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return HostError(errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return HostError(error);
    }
    if (const int error = WriteFlushAndClose(fd, bytes)) return HostError(error);
    return {};
}

// Moves the finished temporary file onto name, both in folder; 0 or errno.
int MoveIntoPlace(int folder, const std::string& tempName, const std::string& name, ExistingTarget existing) {
    if (existing == ExistingTarget::Replace) {
        return ::renameat(folder, tempName.c_str(), folder, name.c_str()) == 0 ? 0 : errno;
    }
    if (::renameat2(folder, tempName.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: a hard link also fails on an existing name.
    if (::linkat(folder, tempName.c_str(), folder, name.c_str(), 0) != 0) return errno;
    ::unlinkat(folder, tempName.c_str(), 0);
    return 0;
}

}  // namespace

std::string HostFolder::Prepare(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return {};
    if (errno != EEXIST) return std::strerror(errno);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return std::strerror(errno);
    return S_ISDIR(existing.st_mode) ? std::string() : "exists and is not a folder";
}

HostFolder HostFolder::Open(const std::string& path, std::string& whyFailed) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) return HostFolder(fd);
    whyFailed = errno == ENOTDIR ? "exists and is not a folder" : std::strerror(errno);
    return {};
}

void HostFolder::Close() {
    if (IsOpen()) ::close(static_cast<int>(handle_));
    handle_ = NoHandle;
}

HostFolder HostFolder::Folder(const std::string& name, std::string& whyFailed) const {
    const int folder = static_cast<int>(handle_);
    if (!IsOneComponent(name)) {
        whyFailed = std::strerror(EINVAL);
        return {};
    }
    if (::mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST) {
        whyFailed = std::strerror(errno);
        return {};
    }
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) return HostFolder(fd);
    const int error = errno;
    struct stat existing {};
    if (::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(existing.st_mode)) {
        whyFailed = "is a symbolic link, which is not followed";
    } else if (error == ENOTDIR) {
        whyFailed = "exists and is not a folder";
    } else {
        whyFailed = std::strerror(error);
    }
    return {};
}

SaveResult HostFolder::WriteFile(const std::string& name, std::span<const std::uint8_t> bytes,
                                 ExistingTarget existing) const {
    const int folder = static_cast<int>(handle_);
    if (!IsOneComponent(name)) return HostError(EINVAL);
    struct stat target {};
    const bool exists = ::fstatat(folder, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && existing == ExistingTarget::Keep) return {SaveResult::Status::TargetExists, std::strerror(EEXIST)};
    if (exists && S_ISDIR(target.st_mode)) return HostError(EISDIR);
    if (exists && !S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode)) return WriteInPlace(folder, name, bytes);

    std::string tempName;
    int fd = -1;
    for (int attempt = 0; attempt < TemporaryNameAttempts && fd < 0; ++attempt) {
        tempName = TemporaryName(name);
        fd = ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return HostError(errno);

    int error = WriteFlushAndClose(fd, bytes);
    if (error == 0) error = MoveIntoPlace(folder, tempName, name, existing);
    if (error != 0) {
        ::unlinkat(folder, tempName.c_str(), 0);
        if (error == EEXIST) return {SaveResult::Status::TargetExists, std::strerror(EEXIST)};
        return HostError(error);
    }
    ::fsync(folder);
    return {};
}

}  // namespace nelkor
