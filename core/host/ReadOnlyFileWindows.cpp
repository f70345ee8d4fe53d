// Reading an image file on a Windows host. Only files on a disk have a
// length to read against: folders, pipes and devices are refused.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/HostWindows.h"
#include "host/ReadOnlyFile.h"

namespace nelkor {
namespace {

HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Folders open too (backup semantics), so that one is named as such.
ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : handle_(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(windows::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr))) {
    if (HandleOf(handle_) == INVALID_HANDLE_VALUE) failure_.HostError = ::GetLastError();
}

ReadOnlyFile::~ReadOnlyFile() {
    if (HandleOf(handle_) != INVALID_HANDLE_VALUE) ::CloseHandle(HandleOf(handle_));
}

bool ReadOnlyFile::Length(std::uint64_t& length) {
    if (HandleOf(handle_) == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(HandleOf(handle_), &info)) {
        failure_.HostError = ::GetLastError();
        return false;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(EISDIR);
    if (::GetFileType(HandleOf(handle_)) != FILE_TYPE_DISK) return Fail(EINVAL);
    length = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    return true;
}

// Each read names its place in an OVERLAPPED structure; on a handle opened
// for synchronous reading the call still waits until it is done.
std::uint64_t ReadOnlyFile::ReadAt(std::uint64_t pos, std::span<std::uint8_t> out) {
    std::uint64_t done = 0;
    while (done < out.size()) {
        const auto request = static_cast<DWORD>(std::min<std::uint64_t>(out.size() - done, 1u << 30));
        const std::uint64_t at = pos + done;
        OVERLAPPED place{};
        place.Offset = static_cast<DWORD>(at);
        place.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!::ReadFile(HandleOf(handle_), out.data() + done, request, &got, &place)) {
            if (::GetLastError() != ERROR_HANDLE_EOF) failure_.HostError = ::GetLastError();
            break;
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::string ReadOnlyFile::Reason() const {
    if (failure_.LibraryError == EINVAL) return "not a regular file";
    if (failure_.LibraryError != 0) return std::strerror(failure_.LibraryError);
    return failure_.HostError != 0 ? windows::Reason(failure_.HostError) : "the file ended before its length was read";
}

bool ReadOnlyFile::Fail(int libraryError) {
    failure_.LibraryError = libraryError;
    return false;
}

}  // namespace nelkor
