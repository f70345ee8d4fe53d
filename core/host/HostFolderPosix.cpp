// Writing below a host folder on a POSIX host: every call is relative to an
// open folder's descriptor (mkdirat, openat with O_NOFOLLOW, linkat,
// renameat). A new file is made unnamed (O_TMPFILE) where the file system
// has such files, and named once it is flushed (linkat of its descriptor,
// or of its path in /proc/self/fd): a new target by that link alone, which
// fails where a name stands, a replaced one through a temporary name
// renamed over it. Elsewhere it is written under a temporary name and
// renamed. A large batch's files are flushed with one syncfs of each file
// system they lie on, their names with the next batch's files or when the
// batch goes; a small batch's each with fsync from a few threads at once,
// and each folder after.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/HostFolder.h"
#include "host/HostPosix.h"
#include "host/InParallel.h"
#include "host/TemporaryName.h"

namespace nelkor {
namespace {

using posix::Failed;

Failure ReadOnlyTarget() { return {std::string(ReadOnlyTargetReason), EACCES}; }

bool IsOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// An unnamed file is given its name through its path in /proc.
bool UnnamedFilesCanBeNamed() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Names the unnamed file fd name in folder, where nothing of that name may
// stand; 0 or errno. By the descriptor itself where the system lets this
// process (the quicker way), else by its path in /proc.
int LinkUnnamed(int fd, int folder, const std::string& name) {
    static std::atomic<bool> byDescriptor{true};
    if (byDescriptor && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (byDescriptor && errno != ENOENT && errno != EPERM) return errno;
    byDescriptor = false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Gives the flushed unnamed file fd its place as name in folder: with Keep
// by a link, which fails where a name stands; with Replace by a link under a
// temporary name that is then renamed over name, so that name is wholly old
// or wholly new throughout. 0 or errno.
int PlaceUnnamed(int fd, int folder, const std::string& name, ExistingTarget existing) {
    if (existing == ExistingTarget::Keep) return LinkUnnamed(fd, folder, name);
    int error = EEXIST;
    TryFreshTemporaryNames(name, [&](const std::string& tempName) {
        error = LinkUnnamed(fd, folder, tempName);
        if (error != 0) return error != EEXIST;
        if (::renameat(folder, tempName.c_str(), folder, name.c_str()) != 0) {
            error = errno;
            ::unlinkat(folder, tempName.c_str(), 0);
        }
        return true;
    });
    return error;
}

// Moves the named temporary file onto name, both in folder; 0 or errno.
int PlaceNamed(int folder, const std::string& tempName, const std::string& name, ExistingTarget existing) {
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

// The new file takes what the replaced one had: its owner and group where
// this process may give them (a group of its own at least), then its
// permissions. Set-user-ID, set-group-ID and sticky bits are not carried over
// to bytes from a disk image. 0 or errno.
int TakeOwnerAndMode(int fd, const struct stat& replaced) {
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
    return ::fchmod(fd, replaced.st_mode & 0777) == 0 ? 0 : errno;
}

// Opens the folder at path (relative to at) to write into. A folder that may
// be written but not listed is opened as a place alone: files are made in
// it, but it is neither listed nor flushed.
int OpenFolder(int at, const char* path, int flags) {
    const int fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
}

}  // namespace

Result<void> HostFolder::Prepare(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0) return {};
    if (errno != EEXIST) return Failed(errno);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return Failed(errno);
    if (!S_ISDIR(existing.st_mode)) return Failure{"exists and is not a folder", ENOTDIR};
    return {};
}

Result<HostFolder> HostFolder::Open(const std::string& path) {
    const int fd = OpenFolder(AT_FDCWD, path.c_str(), 0);
    if (fd < 0) return Failed(errno);
    HostFolder folder(fd);
    folder.RemoveStaleTemporaries();
    return folder;
}

void HostFolder::Close() {
    if (IsOpen()) ::close(static_cast<int>(handle_));
    handle_ = NoHandle;
}

void HostFolder::RemoveStaleTemporaries() const {
    const int folder = static_cast<int>(handle_);
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* items = ::fdopendir(listing);
    if (!items) {
        ::close(listing);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* item = ::readdir(items)) {
        if (IsStaleTemporary(item->d_name)) stale.emplace_back(item->d_name);
    }
    ::closedir(items);
    // Only a file that this user's writer left, and that has no other name.
    for (const std::string& name : stale) {
        struct stat file {};
        if (::fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
            file.st_uid == ::geteuid() && file.st_nlink == 1) {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
}

Result<HostFolder> HostFolder::Folder(const std::string& name) const {
    const int folder = static_cast<int>(handle_);
    if (!IsOneComponent(name)) return Failed(EINVAL);
    if (::mkdirat(folder, name.c_str(), 0777) != 0 && errno != EEXIST) return Failed(errno);
    const int fd = OpenFolder(folder, name.c_str(), O_NOFOLLOW);
    if (fd >= 0) {
        HostFolder opened(fd);
        opened.RemoveStaleTemporaries();
        return opened;
    }
    const int error = errno;
    struct stat existing {};
    if (::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(existing.st_mode)) {
        return Failure{"is a symbolic link, which is not followed", ELOOP};
    }
    if (error == ENOTDIR) return Failure{"exists and is not a folder", ENOTDIR};
    return Failed(error);
}

struct HostWriteBatch::File {
    enum class Made { Nothing, Unnamed, Named, InPlace };

    std::shared_ptr<const HostFolder> Folder;
    std::string Name;
    ExistingTarget Existing = ExistingTarget::Keep;
    std::size_t OnlyAfter = NoPredecessor;
    Made New = Made::Nothing;
    int Descriptor = -1;                // the new file, open until flushed (an unnamed one until named)
    std::string TempName;               // a named temporary file's name while it stands
    std::vector<std::uint8_t> InPlace;  // the bytes for a device or FIFO at the target
    Result<void> Outcome;               // a failure here is final
};

namespace {

// A quarter of the open files the process may have: each file waiting can
// hold its folder open too, and the rest of the process keeps half.
std::size_t OpenFileCap() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return HostWriteBatch::FileCap;
    return std::max<std::size_t>(1, std::min<std::size_t>(HostWriteBatch::FileCap, limit.rlim_cur / 4));
}

// Whether a flush of a whole file system (syncfs) reports a write that
// failed in it since the folder it was asked through was opened, as Linux
// does from 5.8 on; before, it reports nothing.
bool FileSystemFlushesTellErrors() {
    static const bool tell = [] {
        utsname system{};
        if (::uname(&system) != 0) return false;
        int major = 0, minor = 0;
        if (std::sscanf(system.release, "%d.%d", &major, &minor) != 2) return false;
        return major > 5 || (major == 5 && minor >= 8);
    }();
    return tell;
}

// From this many files on, a batch flushes the file systems they lie on, each
// once, rather than each file on its own: one flush then writes them all out
// in one go. A smaller one, such as a single save, flushes only its own
// files, whatever else waits to be written on the file system.
constexpr std::size_t FlushTogetherFrom = 32;

// Flushes the file systems that the folders lie on, each once (syncfs);
// whether each flush was made and met no failed write.
bool FlushFileSystems(const std::vector<int>& folders) {
    bool flushed = true;
    std::vector<dev_t> systems;
    for (const int folder : folders) {
        struct stat opened {};
        if (::fstat(folder, &opened) != 0) {
            flushed = false;
        } else if (std::find(systems.begin(), systems.end(), opened.st_dev) == systems.end()) {
            systems.push_back(opened.st_dev);
            flushed = ::syncfs(folder) == 0 && flushed;
        }
    }
    return flushed;
}

// Flushes the names in each folder.
void FlushFolders(const std::vector<int>& folders) {
    for (const int folder : folders) ::fsync(folder);
}

// Removes what the file made that did not take its place.
void Discard(int& descriptor, std::string& tempName, int folder) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = -1;
    if (!tempName.empty()) ::unlinkat(folder, tempName.c_str(), 0);
    tempName.clear();
}

}  // namespace

std::intptr_t HostWriteBatch::HandleOf(const File& file) { return file.Folder->handle_; }

HostWriteBatch::HostWriteBatch(NewFiles newFiles) : fileCap_(OpenFileCap()), newFiles_(newFiles) {}

HostWriteBatch::~HostWriteBatch() {
    for (File& file : files_) Discard(file.Descriptor, file.TempName, static_cast<int>(HandleOf(file)));
    std::vector<int> named;
    for (const auto& folder : unflushedNames_) named.push_back(static_cast<int>(folder->handle_));
    if (!FlushFileSystems(named)) FlushFolders(named);
}

bool HostWriteBatch::Full() const { return files_.size() >= fileCap_ || bytes_ >= ByteCap; }
bool HostWriteBatch::Empty() const { return files_.empty(); }

std::size_t HostWriteBatch::Add(std::shared_ptr<const HostFolder> folder, const std::string& name,
                                const ByteFeed& bytes, ExistingTarget existing, std::size_t onlyAfter) {
    File& file = files_.emplace_back();
    file.Folder = std::move(folder);
    file.Name = name;
    file.Existing = existing;
    file.OnlyAfter = onlyAfter;
    const std::size_t number = files_.size() - 1;
    const int at = static_cast<int>(HandleOf(file));
    if (onlyAfter != NoPredecessor && !files_[onlyAfter].Outcome.Ok()) {
        file.Outcome = files_[onlyAfter].Outcome;
        return number;
    }
    if (!IsOneComponent(name)) {
        file.Outcome = Failed(EINVAL);
        return number;
    }
    struct stat target {};
    const bool exists = ::fstatat(at, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    const bool regular = exists && S_ISREG(target.st_mode);
    if (exists && existing == ExistingTarget::Keep) {
        file.Outcome = Failed(EEXIST);
    } else if (exists && S_ISDIR(target.st_mode)) {
        file.Outcome = Failed(EISDIR);
    } else if (regular && !(target.st_mode & S_IWUSR)) {
        file.Outcome = ReadOnlyTarget();
    } else if (exists && !regular && !S_ISLNK(target.st_mode)) {
        // Written at Finish, so held till then.
        file.New = File::Made::InPlace;
        file.Outcome = PourOrFail<int>(
            bytes,
            [&file](std::span<const std::uint8_t> piece) {
                file.InPlace.insert(file.InPlace.end(), piece.begin(), piece.end());
                return 0;
            },
            Failed);
        bytes_ += bytes.Length;
    } else {
        int error = 0;
        if (newFiles_ == NewFiles::Vanishing && UnnamedFilesCanBeNamed()) {
            file.Descriptor = ::openat(at, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (file.Descriptor >= 0) file.New = File::Made::Unnamed;
        }
        if (file.New == File::Made::Nothing) {  // no unnamed files here
            error = EEXIST;
            TryFreshTemporaryNames(name, [&](const std::string& tempName) {
                file.Descriptor =
                    ::openat(at, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                error = file.Descriptor >= 0 ? 0 : errno;
                if (error == 0) file.TempName = tempName;
                return error != EEXIST;
            });
            if (error == 0) file.New = File::Made::Named;
        }
        if (error == 0 && regular) error = TakeOwnerAndMode(file.Descriptor, target);
        Result<void> written = error == 0 ? posix::WriteAll(file.Descriptor, bytes) : Result<void>(Failed(error));
        if (!written) {
            Discard(file.Descriptor, file.TempName, at);
            file.Outcome = std::move(written);
        } else {
            bytes_ += bytes.Length;
        }
    }
    return number;
}

std::vector<Result<void>> HostWriteBatch::Finish() {
    // A large batch flushes each file system that its new files lie on
    // once, as "sync -f" does, and with them the names that the batch before
    // put in place. Where that is not done, or says that a write failed,
    // each file is flushed on its own, from a few threads at once, which
    // tells the error of the file that met it. An unnamed file stays open to
    // be named. Only errors are kept in the threads; their reasons are found
    // after.
    const std::vector<std::shared_ptr<const HostFolder>> previous = std::move(unflushedNames_);  // held open until flushed
    unflushedNames_.clear();
    std::vector<int> named;
    for (const auto& folder : previous) named.push_back(static_cast<int>(folder->handle_));
    const bool together = files_.size() >= FlushTogetherFrom && FileSystemFlushesTellErrors();
    std::vector<int> folders = named;
    for (const File& file : files_) {
        if (file.Descriptor >= 0) folders.push_back(static_cast<int>(HandleOf(file)));
    }
    const bool flushedTogether = together && FlushFileSystems(folders);
    if (!flushedTogether) FlushFolders(named);
    std::vector<int> flushErrors(files_.size(), 0);
    ForEachInParallel(files_.size(), flushedTogether ? 1 : FlushThreads, [this, &flushErrors, flushedTogether](std::size_t i) {
        File& file = files_[i];
        if (file.Descriptor < 0 || file.New == File::Made::InPlace) return;
        if (!flushedTogether) flushErrors[i] = posix::Flush(file.Descriptor);
        if (file.New == File::Made::Named) {
            if (::close(file.Descriptor) != 0 && flushErrors[i] == 0) flushErrors[i] = errno;
            file.Descriptor = -1;
        }
    });
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (flushErrors[i] != 0) files_[i].Outcome = Failed(flushErrors[i]);
    }

    std::vector<Result<void>> outcomes;
    for (File& file : files_) {
        const int at = static_cast<int>(HandleOf(file));
        if (file.OnlyAfter != NoPredecessor && !outcomes[file.OnlyAfter].Ok()) file.Outcome = outcomes[file.OnlyAfter];
        if (file.Outcome.Ok()) {
            int error = 0;
            switch (file.New) {
                case File::Made::InPlace:
                    file.Outcome = posix::WriteIntoDevice(at, file.Name.c_str(), FeedOf(file.InPlace), false);
                    break;
                case File::Made::Unnamed: error = PlaceUnnamed(file.Descriptor, at, file.Name, file.Existing); break;
                case File::Made::Named:
                    error = PlaceNamed(at, file.TempName, file.Name, file.Existing);
                    if (error == 0) file.TempName.clear();
                    break;
                case File::Made::Nothing: break;
            }
            if (error != 0) file.Outcome = Failed(error);
            const bool placed = file.Outcome.Ok() && file.New != File::Made::InPlace;
            if (placed && std::find(unflushedNames_.begin(), unflushedNames_.end(), file.Folder) == unflushedNames_.end()) {
                unflushedNames_.push_back(file.Folder);
            }
        }
        Discard(file.Descriptor, file.TempName, at);
        outcomes.push_back(std::move(file.Outcome));
    }
    if (!together) {  // a small batch's names are flushed at once, each folder on its own
        named.clear();
        for (const auto& folder : unflushedNames_) named.push_back(static_cast<int>(folder->handle_));
        FlushFolders(named);
        unflushedNames_.clear();
    }
    files_.clear();
    bytes_ = 0;
    return outcomes;
}

}  // namespace nelkor
