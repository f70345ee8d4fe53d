// The atomic save on a POSIX host.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "host/AtomicFile.h"
#include "host/StreamPaths.h"

namespace nelkor {
namespace {

SaveResult HostError(int error) { return {SaveResult::Status::HostError, std::strerror(error)}; }

// The failure of writing a feed to fd: the host's, or the feed's own.
SaveResult WriteFailure(int error, const std::string& whyNotFed) {
    return error != 0 ? HostError(error) : SaveResult{SaveResult::Status::SourceFailed, whyNotFed};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; the error of the close, or 0.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Writes all bytes, resuming after short writes and signals; 0 or errno.
int WriteSpan(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return 0;
}

// Writes the feed's bytes; 0 or errno, or 0 with whyNotFed set when the feed fails.
int WriteAll(int fd, const ByteFeed& bytes, std::string& whyNotFed) {
    return Pour<int>(bytes, whyNotFed, [fd](std::span<const std::uint8_t> piece) { return WriteSpan(fd, piece); });
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file in folder that no other opener shares; its path in
// tempPath. Returns the descriptor, or -1 with errno set.
int CreateTemporary(const std::string& folder, const std::string& name, std::string& tempPath) {
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        tempPath = folder + "/." + name.substr(0, 200) + "." + suffix + ".part";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Moves the finished temporary file to path; 0 or errno.
int MoveIntoPlace(const std::string& tempPath, const std::string& path, ExistingTarget existing) {
    if (existing == ExistingTarget::Replace) return ::rename(tempPath.c_str(), path.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without RENAME_NOREPLACE: a hard link also fails on an existing name.
    if (::link(tempPath.c_str(), path.c_str()) != 0) return errno;
    ::unlink(tempPath.c_str());
    return 0;
}

void SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

// The new file takes what the replaced one had: its owner and group where
// this process may give them (a group of its own at least), then its
// permissions. Set-user-ID, set-group-ID and sticky bits are not carried over
// to bytes from a disk image. 0 or errno.
int TakeOwnerAndMode(int fd, const struct stat& replaced) {
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
    return ::fchmod(fd, replaced.st_mode & 0777) == 0 ? 0 : errno;
}

// Creates, writes and flushes a temporary file beside path, then renames it
// to path. replaced is what stands at path now, when it is a regular file.
SaveResult ReplaceAtomically(const std::string& path, const struct stat* replaced,
                             const ByteFeed& bytes, ExistingTarget existing) {
    const std::string folder = FolderOf(path);
    std::string tempPath;
    FileDescriptor temp(CreateTemporary(folder, NameOf(path), tempPath));
    if (temp.Get() < 0) return HostError(errno);

    std::string whyNotFed;
    int error = WriteAll(temp.Get(), bytes, whyNotFed);
    if (!whyNotFed.empty()) {
        ::unlink(tempPath.c_str());
        return WriteFailure(0, whyNotFed);
    }
    if (error == 0 && ::fsync(temp.Get()) != 0) error = errno;
    if (error == 0 && replaced) error = TakeOwnerAndMode(temp.Get(), *replaced);
    if (const int closeError = temp.Close(); error == 0) error = closeError;
    if (error == 0) error = MoveIntoPlace(tempPath, path, existing);
    if (error != 0) {
        ::unlink(tempPath.c_str());
        if (error == EEXIST) return {SaveResult::Status::TargetExists, std::strerror(EEXIST)};
        return HostError(error);
    }
    SyncFolder(folder);
    return {};
}

// A device or other special file cannot be replaced by a rename: write into
// it. Opened without blocking, so a FIFO with no reader fails at once instead
// of waiting for one; the writes themselves block as usual. With follow, a
// link at path is followed to it; a regular file or a folder found there
// instead (put there since path was looked at) is not written.
SaveResult WriteInPlace(const std::string& path, const ByteFeed& bytes, bool follow) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW)));
    if (file.Get() < 0) return HostError(errno);
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) return HostError(errno);
    if (S_ISREG(opened.st_mode) || S_ISDIR(opened.st_mode)) return HostError(EAGAIN);
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return HostError(errno);
    std::string whyNotFed;
    if (const int error = WriteAll(file.Get(), bytes, whyNotFed); error != 0 || !whyNotFed.empty()) {
        return WriteFailure(error, whyNotFed);
    }
    if (::fsync(file.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) return HostError(errno);
    if (const int error = file.Close()) return HostError(error);
    return {};
}

// The path with every symbolic link in it resolved; empty with errno set
// when it cannot be.
std::string ResolvedPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// The user named a link: what its destination is decides.
SaveResult WriteThroughLink(const std::string& path, const ByteFeed& bytes) {
    struct stat destination {};
    if (::stat(path.c_str(), &destination) != 0) return HostError(errno);  // none, or a loop
    if (S_ISDIR(destination.st_mode)) return HostError(EISDIR);
    if (!S_ISREG(destination.st_mode)) return WriteInPlace(path, bytes, true);
    const std::string resolved = ResolvedPath(path);
    if (resolved.empty()) return HostError(errno);
    // No link is left in the resolved path: one put there meanwhile is replaced, not followed.
    return WriteFileAtomically(resolved, bytes, ExistingTarget::Replace, LinkAtTarget::Replace);
}

}  // namespace

SaveResult WriteFileAtomically(const std::string& path, const ByteFeed& bytes,
                               ExistingTarget existing, LinkAtTarget links) {
    if (const std::optional<int> stream = StreamDescriptorOf(path)) {
        std::string whyNotFed;
        if (const int error = WriteAll(*stream, bytes, whyNotFed); error != 0 || !whyNotFed.empty()) {
            return WriteFailure(error, whyNotFed);
        }
        return {};
    }
    struct stat target {};
    const bool exists = ::lstat(path.c_str(), &target) == 0;
    if (exists && existing == ExistingTarget::Keep) return {SaveResult::Status::TargetExists, std::strerror(EEXIST)};
    if (!exists) return ReplaceAtomically(path, nullptr, bytes, existing);
    if (S_ISREG(target.st_mode)) return ReplaceAtomically(path, &target, bytes, existing);
    if (S_ISLNK(target.st_mode)) {
        if (links == LinkAtTarget::Follow) return WriteThroughLink(path, bytes);
        return ReplaceAtomically(path, nullptr, bytes, existing);
    }
    if (S_ISDIR(target.st_mode)) return HostError(EISDIR);
    return WriteInPlace(path, bytes, false);
}

}  // namespace nelkor
