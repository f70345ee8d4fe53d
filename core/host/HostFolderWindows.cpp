// Writing below a host folder on a Windows host. Every file and folder is
// opened by its name relative to its folder's handle (NtCreateFile with a
// root directory), and renamed into place relative to it. Reparse points
// (symbolic links, junctions) are opened as themselves and refused as
// folders. Folders are held open without delete sharing, so none of them can
// be renamed or replaced while the writing goes on. A batch's files are each
// flushed (FlushFileBuffers, from a few threads at once) before the first is
// renamed; until it is renamed, a vanishing one is marked to be deleted, so
// that the system removes it when a process killed half way is gone.
#include <winternl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/HostFolder.h"
#include "host/HostWindows.h"
#include "host/InParallel.h"
#include "host/TemporaryName.h"

namespace nelkor {
namespace {

using windows::Failed;
using windows::Handle;

Failure ReadOnlyTarget() { return {std::string(ReadOnlyTargetReason), EACCES}; }

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// One component: no separator, no drive or stream colon, not "." or "..".
bool IsOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr ULONG ShareAllButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr ACCESS_MASK FolderAccess =
    FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES;

// Opens or creates name relative to the folder; the system error in error.
Handle OpenRelative(HANDLE folder, const std::string& name, ACCESS_MASK access, ULONG share, ULONG disposition,
                    ULONG options, DWORD& error) {
    std::wstring wide = windows::Wide(name);
    UNICODE_STRING text;
    text.Length = text.MaximumLength = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    text.Buffer = wide.data();
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE handle = nullptr;
    const NTSTATUS status =
        ::NtCreateFile(&handle, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                       disposition, options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
    error = NT_SUCCESS(status) ? 0 : ::RtlNtStatusToDosError(status);
    return NT_SUCCESS(status) ? Handle(handle) : Handle();
}

BY_HANDLE_FILE_INFORMATION InformationOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) info.dwFileAttributes = INVALID_FILE_ATTRIBUTES;
    return info;
}

DWORD AttributesOf(HANDLE file) { return InformationOf(file).dwFileAttributes; }

// Renames the open file to name in folder, replacing only when asked to.
// The system's own call: the Win32 one would make the name a full path.
DWORD RenameInto(HANDLE file, HANDLE folder, const std::string& name, ExistingTarget existing) {
    const std::wstring wide = windows::Wide(name);
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + wide.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());  // the layout of FILE_RENAME_INFORMATION
    info->ReplaceIfExists = existing == ExistingTarget::Replace;
    info->RootDirectory = folder;
    info->FileNameLength = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    std::copy(wide.begin(), wide.end(), info->FileName);
    IO_STATUS_BLOCK io{};
    const NTSTATUS status =
        ::NtSetInformationFile(file, &io, info, static_cast<ULONG>(buffer.size()), FileRenameInformation);
    return NT_SUCCESS(status) ? 0 : ::RtlNtStatusToDosError(status);
}

// Marks the open file to be deleted when its last handle is closed, or
// takes the mark off again; 0 or the system error.
DWORD MarkForDeletion(HANDLE file, bool deleted) {
    FILE_DISPOSITION_INFO disposition{static_cast<BOOLEAN>(deleted)};
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) ? 0
                                                                                                      : ::GetLastError();
}

// Why name in folder cannot be replaced after a rename onto it failed with
// error: another program holding it open without delete sharing is told as
// such (a sharing violation); any other error stands.
DWORD WhyNotReplaced(HANDLE folder, const std::string& name, DWORD error) {
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) return error;
    DWORD opened = 0;
    const Handle target = OpenRelative(folder, name, DELETE | FILE_READ_ATTRIBUTES, ShareAll, FILE_OPEN, 0, opened);
    return opened == ERROR_SHARING_VIOLATION ? opened : error;
}

}  // namespace

Result<void> HostFolder::Prepare(const std::string& path) {
    const std::wstring wide = windows::Wide(path);
    if (::CreateDirectoryW(wide.c_str(), nullptr)) return {};
    const DWORD error = ::GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return Failed(error);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Failed(::GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Failure{"exists and is not a folder", ENOTDIR};
    return {};
}

Result<HostFolder> HostFolder::Open(const std::string& path) {
    Handle folder(::CreateFileW(windows::Wide(path).c_str(), FolderAccess | SYNCHRONIZE, ShareAllButDelete, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.Valid()) return Failed(::GetLastError());
    const DWORD attributes = AttributesOf(folder.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Failed(::GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Failed(ERROR_DIRECTORY);
    HostFolder opened(reinterpret_cast<std::intptr_t>(folder.Release()));
    opened.RemoveStaleTemporaries();
    return opened;
}

void HostFolder::Close() {
    if (IsOpen()) ::CloseHandle(HandleOf(handle_));
    handle_ = NoHandle;
}

void HostFolder::RemoveStaleTemporaries() const {
    const HANDLE folder = HandleOf(handle_);
    std::vector<std::string> stale;
    alignas(FILE_ID_BOTH_DIR_INFO) std::uint8_t buffer[64 * 1024];
    for (FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
         ::GetFileInformationByHandleEx(folder, kind, buffer, sizeof buffer); kind = FileIdBothDirectoryInfo) {
        for (std::size_t at = 0;;) {
            const auto* item = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(buffer + at);
            const std::string name = windows::Utf8(std::wstring_view(item->FileName, item->FileNameLength / sizeof(wchar_t)));
            if (!(item->FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsStaleTemporary(name)) stale.push_back(name);
            if (item->NextEntryOffset == 0) break;
            at += item->NextEntryOffset;
        }
    }
    // Only a file that no one holds open and that has no other name.
    for (const std::string& name : stale) {
        DWORD error = 0;
        const Handle file = OpenRelative(folder, name, DELETE | FILE_READ_ATTRIBUTES, 0, FILE_OPEN,
                                         FILE_NON_DIRECTORY_FILE, error);
        if (!file.Valid()) continue;
        const BY_HANDLE_FILE_INFORMATION info = InformationOf(file.Get());
        if (info.dwFileAttributes != INVALID_FILE_ATTRIBUTES && !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
            info.nNumberOfLinks == 1) {
            MarkForDeletion(file.Get(), true);
        }
    }
}

Result<HostFolder> HostFolder::Folder(const std::string& name) const {
    if (!IsOneComponent(name)) return Failed(ERROR_INVALID_NAME);
    DWORD error = 0;
    Handle folder = OpenRelative(HandleOf(handle_), name, FolderAccess, ShareAllButDelete, FILE_OPEN_IF,
                                 FILE_DIRECTORY_FILE, error);
    if (!folder.Valid()) {
        if (error == ERROR_DIRECTORY) return Failure{"exists and is not a folder", ENOTDIR};
        return Failed(error);
    }
    const DWORD attributes = AttributesOf(folder.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Failed(::GetLastError());
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Failure{"is a symbolic link, which is not followed", ELOOP};
    HostFolder opened(reinterpret_cast<std::intptr_t>(folder.Release()));
    opened.RemoveStaleTemporaries();
    return opened;
}

struct HostWriteBatch::File {
    std::shared_ptr<const HostFolder> Folder;
    std::string Name;
    Handle Temp;  // the temporary file, open until renamed or deleted
    ExistingTarget Existing = ExistingTarget::Keep;
    std::size_t OnlyAfter = NoPredecessor;
    Result<void> Outcome;  // a failure here is final
};

std::intptr_t HostWriteBatch::HandleOf(const File& file) { return file.Folder->handle_; }

HostWriteBatch::HostWriteBatch(NewFiles newFiles) : fileCap_(FileCap), newFiles_(newFiles) {}

HostWriteBatch::~HostWriteBatch() {
    for (File& file : files_) {
        if (file.Temp.Valid()) MarkForDeletion(file.Temp.Get(), true);
    }
}

bool HostWriteBatch::Full() const { return files_.size() >= fileCap_ || bytes_ >= ByteCap; }
bool HostWriteBatch::Empty() const { return files_.empty(); }

std::size_t HostWriteBatch::Add(std::shared_ptr<const HostFolder> folder, const std::string& name,
                                const ByteFeed& bytes, ExistingTarget existing, std::size_t onlyAfter) {
    File& file = files_.emplace_back(File{std::move(folder), name, Handle(), existing, onlyAfter, {}});
    const std::size_t number = files_.size() - 1;
    const HANDLE at = reinterpret_cast<HANDLE>(HandleOf(file));
    if (onlyAfter != NoPredecessor && !files_[onlyAfter].Outcome.Ok()) {
        file.Outcome = files_[onlyAfter].Outcome;
        return number;
    }
    if (!IsOneComponent(name)) {
        file.Outcome = Failed(ERROR_INVALID_NAME);
        return number;
    }
    {
        // Opened for deletion to learn whether another program holds it
        // open; closed before the rename, which cannot replace a file held open.
        DWORD error = 0;
        Handle target = OpenRelative(at, name, DELETE | FILE_READ_ATTRIBUTES, ShareAll, FILE_OPEN, 0, error);
        if (!target.Valid() && error == ERROR_ACCESS_DENIED) {
            target = OpenRelative(at, name, FILE_READ_ATTRIBUTES, ShareAll, FILE_OPEN, 0, error);
        }
        const DWORD attributes = target.Valid() ? AttributesOf(target.Get()) : INVALID_FILE_ATTRIBUTES;
        const bool reparsePoint = target.Valid() && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
        const bool exists = target.Valid() || error == ERROR_SHARING_VIOLATION;
        if (exists && existing == ExistingTarget::Keep) {
            file.Outcome = Failed(ERROR_FILE_EXISTS);
        } else if (error == ERROR_SHARING_VIOLATION) {
            file.Outcome = Failed(error);
        } else if (target.Valid() && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !reparsePoint) {
            file.Outcome = Failure{std::strerror(EISDIR), EISDIR};
        } else if (target.Valid() && (attributes & FILE_ATTRIBUTE_READONLY) && !reparsePoint) {
            file.Outcome = ReadOnlyTarget();
        }
        if (!file.Outcome.Ok()) return number;
    }

    DWORD error = ERROR_FILE_EXISTS;
    TryFreshTemporaryNames(name, [&](const std::string& tempName) {
        file.Temp = OpenRelative(at, tempName, GENERIC_WRITE | DELETE, 0, FILE_CREATE, FILE_NON_DIRECTORY_FILE, error);
        return error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS;
    });
    if (file.Temp.Valid() && newFiles_ == NewFiles::Vanishing) error = MarkForDeletion(file.Temp.Get(), true);
    Result<void> written = error == 0 ? windows::WriteAll(file.Temp.Get(), bytes) : Result<void>(Failed(error));
    if (!written) {
        file.Outcome = std::move(written);
        if (file.Temp.Valid()) MarkForDeletion(file.Temp.Get(), true);
        file.Temp.Close();
    } else {
        bytes_ += bytes.Length;
    }
    return number;
}

std::vector<Result<void>> HostWriteBatch::Finish() {
    // Every file flushed before any is renamed, from a few threads at once,
    // so the system can write them out together. Only errors are kept in the
    // threads; their reasons are found after.
    std::vector<DWORD> flushErrors(files_.size(), 0);
    ForEachInParallel(files_.size(), FlushThreads, [this, &flushErrors](std::size_t i) {
        if (files_[i].Temp.Valid() && !::FlushFileBuffers(files_[i].Temp.Get())) flushErrors[i] = ::GetLastError();
    });
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (flushErrors[i] != 0) files_[i].Outcome = Failed(flushErrors[i]);
    }
    std::vector<Result<void>> outcomes;
    for (File& file : files_) {
        if (file.OnlyAfter != NoPredecessor && !outcomes[file.OnlyAfter].Ok()) file.Outcome = outcomes[file.OnlyAfter];
        if (file.Temp.Valid()) {
            const HANDLE folder = reinterpret_cast<HANDLE>(HandleOf(file));
            DWORD error = 0;
            if (file.Outcome.Ok() && newFiles_ == NewFiles::Vanishing) error = MarkForDeletion(file.Temp.Get(), false);
            if (file.Outcome.Ok() && error == 0) {
                error = RenameInto(file.Temp.Get(), folder, file.Name, file.Existing);
                if (error != 0) error = WhyNotReplaced(folder, file.Name, error);
            }
            if (!file.Outcome.Ok() || error != 0) MarkForDeletion(file.Temp.Get(), true);
            if (const DWORD closeError = file.Temp.Close(); error == 0) error = closeError;
            if (error != 0 && file.Outcome.Ok()) file.Outcome = Failed(error);
        }
        outcomes.push_back(std::move(file.Outcome));
    }
    files_.clear();
    bytes_ = 0;
    return outcomes;
}

}  // namespace nelkor
