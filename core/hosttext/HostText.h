// The Windows host's text conversions, shared by core's host files, the
// window's Win32 backend and the tests: the program's texts are UTF-8, the
// system's calls take UTF-16, and the system's error codes are reported in
// the same words as on every other host.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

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

}  // namespace nelkor::windows
