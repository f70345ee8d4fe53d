// What the Windows host files share besides the text conversions
// (hosttext/HostText.h): a system error as a failure, whole spans written,
// and handles closed when they go.
#pragma once

#include <windows.h>

#include "host/ByteFeed.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "hosttext/HostText.h"
#include "model/Result.h"

namespace nelkor::windows {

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
