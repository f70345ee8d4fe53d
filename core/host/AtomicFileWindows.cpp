// The atomic save on a Windows host. A reparse point (a symbolic link or a
// junction) that the user named is opened through to its final path, where
// a regular file is replaced and a device written into; a folder or nothing
// there fails. A device at the path is written into; every other file is
// written into its folder as a batch of one (HostFolder.h), a reparse point
// there replaced itself. Windows names no stream of the process by a path:
// "/dev/stdout" is a file like any other.
#include <cerrno>
#include <cstring>

#include "host/AtomicFile.h"
#include "host/HostFolder.h"
#include "host/HostWindows.h"

namespace nelkor {
namespace {

using windows::Failed;
using windows::Handle;

Failure IsAFolder() { return {std::strerror(EISDIR), EISDIR}; }

// Where the target's name begins: after its last separator or drive colon.
std::size_t NameStart(const std::string& path) {
    const auto separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// The folder of path, to be opened: "." for none, "C:." for the current
// folder of a drive, and without its last separator unless that is a root's
// ("C:\", "\").
std::string FolderOf(const std::string& path) {
    std::string folder = path.substr(0, NameStart(path));
    if (folder.empty()) return ".";
    if (folder.back() == ':') return folder + ".";
    if (folder.size() > 1 && folder[folder.size() - 2] != ':') folder.pop_back();
    return folder;
}

std::string NameOf(const std::string& path) { return path.substr(NameStart(path)); }

// Whether the target is a device or pipe, which a rename cannot replace.
bool IsDevice(const std::wstring& path) {
    const Handle probe(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                     nullptr));
    return probe.Valid() && ::GetFileType(probe.Get()) != FILE_TYPE_DISK;
}

Result<void> WriteInPlace(const std::wstring& path, const ByteFeed& bytes) {
    Handle device(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!device.Valid()) return Failed(::GetLastError());
    if (Result<void> written = windows::WriteAll(device.Get(), bytes); !written) return written;
    if (const DWORD error = device.Close()) return Failed(error);
    return {};
}

// The user named a reparse point: what it leads to decides. Its final path
// holds no reparse point, so one put there meanwhile is replaced, not followed.
Result<void> WriteThroughLink(const std::wstring& target, const ByteFeed& bytes) {
    const Handle destination(::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!destination.Valid()) return Failed(::GetLastError());  // none, or a loop
    if (::GetFileType(destination.Get()) != FILE_TYPE_DISK) return WriteInPlace(target, bytes);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(destination.Get(), &information)) return Failed(::GetLastError());
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return IsAFolder();
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(destination.Get(), resolved.data(),
                                                         static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
        if (length == 0) return Failed(::GetLastError());
        if (length < resolved.size()) {
            resolved.resize(length);
            break;
        }
        resolved.resize(length);
    }
    const std::string path = windows::Utf8(resolved);
    return WriteIntoFolder(FolderOf(path), NameOf(path), bytes, ExistingTarget::Replace);
}

}  // namespace

Result<void> WriteFileAtomically(const std::string& path, const ByteFeed& bytes,
                                 ExistingTarget existing, LinkAtTarget links) {
    if (path.empty()) return Failed(ERROR_FILE_NOT_FOUND);
    const std::wstring target = windows::Wide(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());  // of a link itself, never its destination
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    const bool reparsePoint = exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (exists && existing == ExistingTarget::Keep) return Failed(ERROR_FILE_EXISTS);
    if (reparsePoint && links == LinkAtTarget::Follow) return WriteThroughLink(target, bytes);
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !reparsePoint) return IsAFolder();
    if (IsDevice(target)) return WriteInPlace(target, bytes);
    return WriteIntoFolder(FolderOf(path), NameOf(path), bytes, existing);
}

}  // namespace nelkor
