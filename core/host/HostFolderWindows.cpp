// Writing below a host folder on a Windows host. Every file and folder is
// opened by its name relative to its folder's handle (NtCreateFile with a
// root directory), and renamed into place relative to it. Reparse points
// (symbolic links, junctions) are opened as themselves and refused as
// folders. Folders are held open without delete sharing, so none of them can
// be renamed or replaced while the writing goes on. A batch's files are each
// flushed (FlushFileBuffers, from a few threads at once) before the first is
// renamed.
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

using windows::Handle;

SaveResult HostError(DWORD error) { return {SaveResult::Status::HostError, windows::Reason(error)}; }
SaveResult TargetExists() { return {SaveResult::Status::TargetExists, std::strerror(EEXIST)}; }

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// One component: no separator, no drive or stream colon, not "." or "..".
bool IsOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

constexpr ULONG ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr ULONG ShareAllButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;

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

DWORD AttributesOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(file, &info) ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

// Writes all bytes; 0 or the system error.
DWORD WriteSpan(HANDLE file, std::span<const std::uint8_t> bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const auto request = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, bytes.data() + done, request, &put, nullptr)) return ::GetLastError();
        if (put == 0) return ERROR_WRITE_FAULT;
        done += put;
    }
    return 0;
}

// Writes the feed's bytes; 0 or the system error, or 0 with whyNotFed set
// when the feed fails.
DWORD WriteAll(HANDLE file, const ByteFeed& bytes, std::string& whyNotFed) {
    return Pour<DWORD>(bytes, whyNotFed, [file](std::span<const std::uint8_t> piece) { return WriteSpan(file, piece); });
}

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

void DeleteOpenFile(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

std::string HostFolder::Prepare(const std::string& path) {
    const std::wstring wide = windows::Wide(path);
    if (::CreateDirectoryW(wide.c_str(), nullptr)) return {};
    const DWORD error = ::GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return windows::Reason(error);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return windows::Reason(::GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? std::string() : "exists and is not a folder";
}

HostFolder HostFolder::Open(const std::string& path, std::string& whyFailed) {
    Handle folder(::CreateFileW(windows::Wide(path).c_str(), FILE_LIST_DIRECTORY | FILE_ADD_FILE |
                                    FILE_ADD_SUBDIRECTORY | FILE_TRAVERSE | SYNCHRONIZE,
                                ShareAllButDelete, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.Valid()) {
        whyFailed = windows::Reason(::GetLastError());
        return {};
    }
    const DWORD attributes = AttributesOf(folder.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        whyFailed = attributes == INVALID_FILE_ATTRIBUTES ? windows::Reason(::GetLastError()) : "exists and is not a folder";
        return {};
    }
    return HostFolder(reinterpret_cast<std::intptr_t>(folder.Release()));
}

void HostFolder::Close() {
    if (IsOpen()) ::CloseHandle(HandleOf(handle_));
    handle_ = NoHandle;
}

HostFolder HostFolder::Folder(const std::string& name, std::string& whyFailed) const {
    if (!IsOneComponent(name)) {
        whyFailed = std::strerror(EINVAL);
        return {};
    }
    DWORD error = 0;
    Handle folder = OpenRelative(HandleOf(handle_), name,
                                 FILE_LIST_DIRECTORY | FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_TRAVERSE |
                                     FILE_READ_ATTRIBUTES,
                                 ShareAllButDelete, FILE_OPEN_IF, FILE_DIRECTORY_FILE, error);
    if (!folder.Valid()) {
        whyFailed = error == ERROR_DIRECTORY ? "exists and is not a folder" : windows::Reason(error);
        return {};
    }
    const DWORD attributes = AttributesOf(folder.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        whyFailed = attributes == INVALID_FILE_ATTRIBUTES ? windows::Reason(::GetLastError())
                                                          : "is a symbolic link, which is not followed";
        return {};
    }
    return HostFolder(reinterpret_cast<std::intptr_t>(folder.Release()));
}

struct HostWriteBatch::File {
    std::shared_ptr<const HostFolder> Folder;
    std::string Name;
    Handle Temp;  // the temporary file, open until renamed or deleted
    ExistingTarget Existing = ExistingTarget::Keep;
    std::size_t OnlyAfter = NoPredecessor;
    SaveResult Outcome;  // a failure here is final
};

std::intptr_t HostWriteBatch::HandleOf(const File& file) { return file.Folder->handle_; }

HostWriteBatch::HostWriteBatch() : fileCap_(FileCap) {}

HostWriteBatch::~HostWriteBatch() {
    for (File& file : files_) {
        if (file.Temp.Valid()) DeleteOpenFile(file.Temp.Get());
    }
}

bool HostWriteBatch::Full() const { return files_.size() >= fileCap_ || bytes_ >= ByteCap; }
bool HostWriteBatch::Empty() const { return files_.empty(); }

std::size_t HostWriteBatch::Add(std::shared_ptr<const HostFolder> folder, const std::string& name,
                                const ByteFeed& bytes, ExistingTarget existing, std::size_t onlyAfter) {
    File& file = files_.emplace_back(File{std::move(folder), name, Handle(), existing, onlyAfter, {}});
    const HANDLE at = reinterpret_cast<HANDLE>(HandleOf(file));
    if (onlyAfter != NoPredecessor && !files_[onlyAfter].Outcome.Ok()) {
        file.Outcome = files_[onlyAfter].Outcome;
        return files_.size() - 1;
    }
    if (!IsOneComponent(name)) {
        file.Outcome = HostError(ERROR_INVALID_NAME);
        return files_.size() - 1;
    }
    DWORD error = 0;
    if (Handle target = OpenRelative(at, name, FILE_READ_ATTRIBUTES, ShareAll, FILE_OPEN, 0, error); target.Valid()) {
        const DWORD attributes = AttributesOf(target.Get());
        if (existing == ExistingTarget::Keep) {
            file.Outcome = TargetExists();
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
            file.Outcome = {SaveResult::Status::HostError, std::strerror(EISDIR)};
        }
        if (!file.Outcome.Ok()) return files_.size() - 1;
    }  // closed before the rename, which cannot replace a file held open

    for (int attempt = 0; attempt < TemporaryNameAttempts && !file.Temp.Valid(); ++attempt) {
        file.Temp = OpenRelative(at, TemporaryName(name), GENERIC_WRITE | DELETE, 0, FILE_CREATE,
                                 FILE_NON_DIRECTORY_FILE, error);
        if (!file.Temp.Valid() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    std::string whyNotFed;
    if (!file.Temp.Valid()) {
        file.Outcome = HostError(error);
    } else if (const DWORD writeError = WriteAll(file.Temp.Get(), bytes, whyNotFed); writeError != 0 || !whyNotFed.empty()) {
        file.Outcome = writeError != 0 ? HostError(writeError) : SaveResult{SaveResult::Status::SourceFailed, whyNotFed};
        DeleteOpenFile(file.Temp.Get());
        file.Temp.Close();
    } else {
        bytes_ += bytes.Length;
    }
    return files_.size() - 1;
}

std::vector<SaveResult> HostWriteBatch::Finish() {
    // Every file flushed before any is renamed, from a few threads at once,
    // so the system can write them out together. Only errors are kept in the
    // threads; their reasons are found after.
    std::vector<DWORD> flushErrors(files_.size(), 0);
    ForEachInParallel(files_.size(), FlushThreads, [this, &flushErrors](std::size_t i) {
        if (files_[i].Temp.Valid() && !::FlushFileBuffers(files_[i].Temp.Get())) flushErrors[i] = ::GetLastError();
    });
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (flushErrors[i] != 0) files_[i].Outcome = HostError(flushErrors[i]);
    }
    std::vector<SaveResult> outcomes;
    for (File& file : files_) {
        if (file.OnlyAfter != NoPredecessor && !outcomes[file.OnlyAfter].Ok()) file.Outcome = outcomes[file.OnlyAfter];
        if (file.Temp.Valid()) {
            const HANDLE folder = reinterpret_cast<HANDLE>(HandleOf(file));
            DWORD error = file.Outcome.Ok() ? RenameInto(file.Temp.Get(), folder, file.Name, file.Existing) : 0;
            if (!file.Outcome.Ok() || error != 0) DeleteOpenFile(file.Temp.Get());
            if (const DWORD closeError = file.Temp.Close(); error == 0) error = closeError;
            if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
                file.Outcome = TargetExists();
            } else if (error != 0 && file.Outcome.Ok()) {
                file.Outcome = HostError(error);
            }
        }
        outcomes.push_back(std::move(file.Outcome));
    }
    files_.clear();
    bytes_ = 0;
    return outcomes;
}

}  // namespace nelkor
