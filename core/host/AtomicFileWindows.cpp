// The atomic save on a Windows host: a new file made beside the target
// (CREATE_NEW, shared with no other opener), written, flushed, then moved
// over the target with a write-through rename, which replaces only when
// asked to. A reparse point at the target (a symbolic link or a junction) is
// replaced itself, or, when the user named it, opened through to its final
// path, where a regular file is replaced and a device written into; a folder
// or nothing there fails. Windows names no stream of the process by a path:
// "/dev/stdout" is a file like any other.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/AtomicFile.h"
#include "host/HostWindows.h"
#include "host/TemporaryName.h"

namespace nelkor {
namespace {

using windows::Handle;

SaveResult HostError(DWORD error) { return {SaveResult::Status::HostError, windows::Reason(error)}; }
SaveResult TargetExists() { return {SaveResult::Status::TargetExists, std::strerror(EEXIST)}; }
// The failure of writing a feed: the system's, or the feed's own.
SaveResult WriteFailure(DWORD error, const std::string& whyNotFed) {
    return error != 0 ? HostError(error) : SaveResult{SaveResult::Status::SourceFailed, whyNotFed};
}

// Writes all bytes, in requests the system takes; 0 or the system error.
DWORD WriteSpan(HANDLE file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto request = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data(), request, &put, nullptr)) return ::GetLastError();
        if (put == 0) return ERROR_WRITE_FAULT;
        bytes = bytes.subspan(put);
    }
    return 0;
}

// Writes the feed's bytes; 0 or the system error, or 0 with whyNotFed set
// when the feed fails.
DWORD WriteAll(HANDLE file, const ByteFeed& bytes, std::string& whyNotFed) {
    return Pour<DWORD>(bytes, whyNotFed, [file](std::span<const std::uint8_t> piece) { return WriteSpan(file, piece); });
}

// Where the target's name begins: after its last separator or drive colon.
std::size_t NameStart(const std::string& path) {
    const auto separator = path.find_last_of("/\\:");
    return separator == std::string::npos ? 0 : separator + 1;
}

// Whether the target is a device or pipe, which a rename cannot replace.
bool IsDevice(const std::wstring& path) {
    const Handle probe(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                     nullptr));
    return probe.Valid() && ::GetFileType(probe.Get()) != FILE_TYPE_DISK;
}

SaveResult WriteInPlace(const std::wstring& path, const ByteFeed& bytes) {
    Handle device(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!device.Valid()) return HostError(::GetLastError());
    std::string whyNotFed;
    if (const DWORD error = WriteAll(device.Get(), bytes, whyNotFed); error != 0 || !whyNotFed.empty()) {
        return WriteFailure(error, whyNotFed);
    }
    if (const DWORD error = device.Close()) return HostError(error);
    return {};
}

// Creates the temporary file beside the target; its path in tempPath.
Handle CreateTemporary(const std::string& path, std::wstring& tempPath) {
    const std::size_t nameStart = NameStart(path);
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        tempPath = windows::Wide(path.substr(0, nameStart) + TemporaryName(path.substr(nameStart)));
        Handle temp(::CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
        if (temp.Valid() || ::GetLastError() != ERROR_FILE_EXISTS) return temp;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return Handle();
}

// Creates, writes and flushes a temporary file beside path, then moves it to
// path; a reparse point there is replaced itself.
SaveResult ReplaceAtomically(const std::string& path, const ByteFeed& bytes,
                             ExistingTarget existing) {
    const std::wstring target = windows::Wide(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());  // of a link itself, never its destination
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return {SaveResult::Status::HostError, std::strerror(EISDIR)};
    }
    if (IsDevice(target)) return WriteInPlace(target, bytes);

    std::wstring tempPath;
    Handle temp = CreateTemporary(path, tempPath);
    if (!temp.Valid()) return HostError(::GetLastError());

    std::string whyNotFed;
    DWORD error = WriteAll(temp.Get(), bytes, whyNotFed);
    if (!whyNotFed.empty()) {
        temp.Close();
        ::DeleteFileW(tempPath.c_str());
        return WriteFailure(0, whyNotFed);
    }
    if (error == 0 && !::FlushFileBuffers(temp.Get())) error = ::GetLastError();
    if (const DWORD closeError = temp.Close(); error == 0) error = closeError;
    // A read-only file may not be moved over: it loses the mark for the move,
    // and the new file takes it, as a replaced file hands on its permissions.
    const bool readOnly = exists && (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (error == 0 && readOnly && !::SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
        error = ::GetLastError();
    }
    const DWORD replace = existing == ExistingTarget::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    if (error == 0 && !::MoveFileExW(tempPath.c_str(), target.c_str(), replace | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
    }
    if (readOnly) ::SetFileAttributesW(target.c_str(), ::GetFileAttributesW(target.c_str()) | FILE_ATTRIBUTE_READONLY);
    if (error != 0) {
        ::DeleteFileW(tempPath.c_str());
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return TargetExists();
        return HostError(error);
    }
    return {};
}

// The user named a reparse point: what it leads to decides. Its final path
// holds no reparse point, so one put there meanwhile is replaced, not followed.
SaveResult WriteThroughLink(const std::wstring& target, const ByteFeed& bytes) {
    const Handle destination(::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!destination.Valid()) return HostError(::GetLastError());  // none, or a loop
    if (::GetFileType(destination.Get()) != FILE_TYPE_DISK) return WriteInPlace(target, bytes);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(destination.Get(), &information)) return HostError(::GetLastError());
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return {SaveResult::Status::HostError, std::strerror(EISDIR)};
    }
    std::wstring resolved(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(destination.Get(), resolved.data(),
                                                         static_cast<DWORD>(resolved.size()), FILE_NAME_NORMALIZED);
        if (length == 0) return HostError(::GetLastError());
        if (length < resolved.size()) {
            resolved.resize(length);
            break;
        }
        resolved.resize(length);
    }
    return ReplaceAtomically(windows::Utf8(resolved), bytes, ExistingTarget::Replace);
}

}  // namespace

SaveResult WriteFileAtomically(const std::string& path, const ByteFeed& bytes,
                               ExistingTarget existing, LinkAtTarget links) {
    const std::wstring target = windows::Wide(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && existing == ExistingTarget::Keep) return TargetExists();
    if (exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && links == LinkAtTarget::Follow) {
        return WriteThroughLink(target, bytes);
    }
    return ReplaceAtomically(path, bytes, existing);
}

}  // namespace nelkor
