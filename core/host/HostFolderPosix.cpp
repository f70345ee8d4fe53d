// Writing below a host folder on a POSIX host: every call is relative to an
// open folder's descriptor (mkdirat, openat with O_NOFOLLOW, renameat).
// A batch's files are flushed with fsync from a few threads at once.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/HostFolder.h"
#include "host/InParallel.h"
#include "host/TemporaryName.h"

namespace nelkor {
namespace {

SaveResult HostError(int error) { return {SaveResult::Status::HostError, std::strerror(error)}; }

bool IsOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

SaveResult FeedFailure(const std::string& whyNotFed) { return {SaveResult::Status::SourceFailed, whyNotFed}; }

// Writes all bytes to fd; 0 or the first errno.
int WriteSpan(int fd, std::span<const std::uint8_t> bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += static_cast<std::size_t>(put);
        } else if (put == 0 || errno != EINTR) {
            return put == 0 ? EIO : errno;
        }
    }
    return 0;
}

// Writes the feed's bytes to fd; 0 or the first errno, or 0 with whyNotFed
// set when the feed fails.
int WriteAll(int fd, const ByteFeed& bytes, std::string& whyNotFed) {
    return Pour<int>(bytes, whyNotFed, [fd](std::span<const std::uint8_t> piece) { return WriteSpan(fd, piece); });
}

// Flushes fd to disk (where the file can be) and closes it, whatever
// happens; 0 or the first errno.
int FlushAndClose(int fd) {
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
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
    int error = WriteSpan(fd, bytes);
    if (error != 0) {
        ::close(fd);
    } else {
        error = FlushAndClose(fd);
    }
    return error == 0 ? SaveResult{} : HostError(error);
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

struct HostWriteBatch::File {
    std::shared_ptr<const HostFolder> Folder;
    std::string Name;
    std::string TempName;               // empty when written in place or failed before one was made
    int Descriptor = -1;                // the temporary file, open until flushed
    std::vector<std::uint8_t> InPlace;  // the bytes for a device or FIFO at the target
    ExistingTarget Existing = ExistingTarget::Keep;
    std::size_t OnlyAfter = NoPredecessor;
    SaveResult Outcome;  // a failure here is final
};

namespace {

// A quarter of the open files the process may have: each file waiting can
// hold its folder open too, and the rest of the process keeps half.
std::size_t OpenFileCap() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return HostWriteBatch::FileCap;
    return std::max<std::size_t>(1, std::min<std::size_t>(HostWriteBatch::FileCap, limit.rlim_cur / 4));
}

}  // namespace

std::intptr_t HostWriteBatch::HandleOf(const File& file) { return file.Folder->handle_; }

HostWriteBatch::HostWriteBatch() : fileCap_(OpenFileCap()) {}

HostWriteBatch::~HostWriteBatch() {
    for (File& file : files_) {
        if (file.Descriptor >= 0) ::close(file.Descriptor);
        if (!file.TempName.empty()) ::unlinkat(static_cast<int>(HandleOf(file)), file.TempName.c_str(), 0);
    }
}

bool HostWriteBatch::Full() const { return files_.size() >= fileCap_ || bytes_ >= ByteCap; }
bool HostWriteBatch::Empty() const { return files_.empty(); }

std::size_t HostWriteBatch::Add(std::shared_ptr<const HostFolder> folder, const std::string& name,
                                const ByteFeed& bytes, ExistingTarget existing, std::size_t onlyAfter) {
    File& file = files_.emplace_back(File{std::move(folder), name, {}, -1, {}, existing, onlyAfter, {}});
    const int at = static_cast<int>(HandleOf(file));
    if (onlyAfter != NoPredecessor && !files_[onlyAfter].Outcome.Ok()) {
        file.Outcome = files_[onlyAfter].Outcome;
        return files_.size() - 1;
    }
    struct stat target {};
    const bool exists = IsOneComponent(name) && ::fstatat(at, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if (!IsOneComponent(name)) {
        file.Outcome = HostError(EINVAL);
    } else if (exists && existing == ExistingTarget::Keep) {
        file.Outcome = {SaveResult::Status::TargetExists, std::strerror(EEXIST)};
    } else if (exists && S_ISDIR(target.st_mode)) {
        file.Outcome = HostError(EISDIR);
    } else if (exists && !S_ISREG(target.st_mode) && !S_ISLNK(target.st_mode)) {
        // Written at Finish, so held till then.
        std::string whyNotFed;
        Pour<int>(bytes, whyNotFed, [&file](std::span<const std::uint8_t> piece) {
            file.InPlace.insert(file.InPlace.end(), piece.begin(), piece.end());
            return 0;
        });
        if (!whyNotFed.empty()) file.Outcome = FeedFailure(whyNotFed);
        bytes_ += bytes.Length;
    } else {
        for (int attempt = 0; attempt < TemporaryNameAttempts && file.Descriptor < 0; ++attempt) {
            file.TempName = TemporaryName(name);
            file.Descriptor =
                ::openat(at, file.TempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (file.Descriptor < 0 && errno != EEXIST) break;
        }
        if (file.Descriptor < 0) {
            file.Outcome = HostError(errno);
            file.TempName.clear();
        } else {
            std::string whyNotFed;
            const int error = WriteAll(file.Descriptor, bytes, whyNotFed);
            if (error != 0 || !whyNotFed.empty()) {
                ::close(file.Descriptor);
                file.Descriptor = -1;
                ::unlinkat(at, file.TempName.c_str(), 0);
                file.TempName.clear();
                file.Outcome = error != 0 ? HostError(error) : FeedFailure(whyNotFed);
            } else {
                bytes_ += bytes.Length;
            }
        }
    }
    return files_.size() - 1;
}

std::vector<SaveResult> HostWriteBatch::Finish() {
    // Flushed from a few threads at once, so the file system commits them
    // together rather than one after another.
    // Only errors are kept in the threads; their reasons are found after.
    std::vector<int> flushErrors(files_.size(), 0);
    ForEachInParallel(files_.size(), FlushThreads, [this, &flushErrors](std::size_t i) {
        if (files_[i].Descriptor >= 0) flushErrors[i] = FlushAndClose(files_[i].Descriptor);
    });
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (flushErrors[i] != 0) files_[i].Outcome = HostError(flushErrors[i]);
        files_[i].Descriptor = -1;
    }

    std::vector<SaveResult> outcomes;
    std::vector<int> renamedInto;
    for (File& file : files_) {
        const int at = static_cast<int>(HandleOf(file));
        if (file.OnlyAfter != NoPredecessor && !outcomes[file.OnlyAfter].Ok()) file.Outcome = outcomes[file.OnlyAfter];
        if (file.Outcome.Ok() && file.TempName.empty()) {
            file.Outcome = WriteInPlace(at, file.Name, file.InPlace);
        } else if (file.Outcome.Ok()) {
            if (const int error = MoveIntoPlace(at, file.TempName, file.Name, file.Existing)) {
                file.Outcome = error == EEXIST ? SaveResult{SaveResult::Status::TargetExists, std::strerror(EEXIST)}
                                               : HostError(error);
            } else {
                file.TempName.clear();
                if (std::find(renamedInto.begin(), renamedInto.end(), at) == renamedInto.end()) renamedInto.push_back(at);
            }
        }
        if (!file.TempName.empty()) ::unlinkat(at, file.TempName.c_str(), 0);
        file.TempName.clear();
        outcomes.push_back(std::move(file.Outcome));
    }
    for (const int folder : renamedInto) ::fsync(folder);
    files_.clear();
    bytes_ = 0;
    return outcomes;
}

}  // namespace nelkor
