#include "platform/Clipboard.h"

#include <cstring>

#include "platform/Exception.h"
#include "platform/win32/Native.h"

namespace nelkor::platform {

namespace {

[[noreturn]] void CopyFailed(DWORD error, HGLOBAL memory) {
    if (memory) ::GlobalFree(memory);
    throw Exception("The text could not be copied: " + windows::Reason(error));
}

}  // namespace

// The system's clipboard holds text as UTF-16 with CRLF line ends. It is
// opened for the active window, which then owns what it holds.
void SetClipboardText(const std::string& text) {
    const std::wstring lines = win32::WithCrLf(windows::Wide(text));
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    void* const place = memory ? ::GlobalLock(memory) : nullptr;
    if (!place) CopyFailed(::GetLastError(), memory);
    std::memcpy(place, lines.c_str(), bytes);
    ::GlobalUnlock(memory);
    if (!::OpenClipboard(::GetActiveWindow())) CopyFailed(::GetLastError(), memory);
    ::EmptyClipboard();
    const bool held = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    const DWORD error = ::GetLastError();
    ::CloseClipboard();
    if (!held) CopyFailed(error, memory);  // the clipboard took nothing
}

}  // namespace nelkor::platform
