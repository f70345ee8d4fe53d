// The atomic save on a POSIX host: the process's own streams are written to
// their descriptors, a link that the user named is resolved, and every
// other file is written into its folder as a batch of one (HostFolder.h).
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "host/AtomicFile.h"
#include "host/HostFolder.h"
#include "host/HostPosix.h"
#include "host/StreamPaths.h"

namespace nelkor {
namespace {

using posix::Failed;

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

// The path with every symbolic link in it resolved; empty with errno set
// when it cannot be.
std::string ResolvedPath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// The user named a link: what its destination is decides.
Result<void> WriteThroughLink(const std::string& path, const ByteFeed& bytes) {
    struct stat destination {};
    if (::stat(path.c_str(), &destination) != 0) return Failed(errno);  // none, or a loop
    if (S_ISDIR(destination.st_mode)) return Failed(EISDIR);
    if (!S_ISREG(destination.st_mode)) return posix::WriteIntoDevice(AT_FDCWD, path.c_str(), bytes, true);
    const std::string resolved = ResolvedPath(path);
    if (resolved.empty()) return Failed(errno);
    // No link is left in the resolved path: one put there meanwhile is replaced, not followed.
    return WriteIntoFolder(FolderOf(resolved), NameOf(resolved), bytes, ExistingTarget::Replace);
}

}  // namespace

Result<void> WriteFileAtomically(const std::string& path, const ByteFeed& bytes, ExistingTarget existing,
                                 LinkAtTarget links) {
    if (const std::optional<int> stream = StreamDescriptorOf(path)) return posix::WriteAll(*stream, bytes);
    if (path.empty()) return Failed(ENOENT);
    struct stat target {};
    const bool exists = ::lstat(path.c_str(), &target) == 0;
    if (exists && existing == ExistingTarget::Keep) return Failed(EEXIST);
    if (exists && S_ISLNK(target.st_mode) && links == LinkAtTarget::Follow) return WriteThroughLink(path, bytes);
    if (exists && S_ISDIR(target.st_mode)) return Failed(EISDIR);  // also "DIR/" and "DIR/.", which name no file in a folder
    return WriteIntoFolder(FolderOf(path), NameOf(path), bytes, existing);
}

}  // namespace nelkor
