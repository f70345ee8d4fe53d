// What the Windows host files share: the program's texts are UTF-8, the
// system's calls take UTF-16, the system's error codes are reported in the
// same words as on every other host, and whole spans are written.
#pragma once

#include <windows.h>

#include "host/ByteFeed.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/Result.h"

namespace nelkor::windows {

// UTF-16 for the system's wide calls; a byte that is no UTF-8 becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The C library's error number for a system error code: the same reasons read
// the same on each host ("No such file or directory", "Permission denied").
int ErrorNumber(DWORD error);
// The reason as it is shown: the C library's words for the error number, or
// the system's own text for codes that have none. A sharing violation says
// that another program has the file open.
std::string Reason(DWORD error);

// The failure of a system error code: its reason, and its error number
// (EIO for a code that has none, so that every failure of the host has one).
Failure Failed(DWORD error);

// Writes all bytes, in requests the system takes; 0 or the system error.
DWORD WriteAll(HANDLE file, std::span<const std::uint8_t> bytes);
// The same for the bytes of a feed, piece by piece: done, the system's
// failure, or the feed's.
Result<void> WriteAll(HANDLE file, const ByteFeed& bytes);

// A handle that is closed when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    // Closes now; the system error of the close, or 0.
    DWORD Close() {
        DWORD error = 0;
        if (Valid() && !::CloseHandle(handle_)) error = ::GetLastError();
        handle_ = INVALID_HANDLE_VALUE;
        return error;
    }

private:
    HANDLE handle_;
};

}  // namespace nelkor::windows
