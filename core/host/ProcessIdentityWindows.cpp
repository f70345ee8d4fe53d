// Processes on a Windows host: a process is known by its number and its
// creation time; the machine by its name.
#include <string>

#include "host/HostWindows.h"
#include "host/ProcessIdentity.h"

namespace nelkor {
namespace {

using windows::Handle;

std::uint32_t ThisMachine() {
    static const std::uint32_t machine = [] {
        wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
        DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
        if (!::GetComputerNameW(name, &size)) size = 0;
        return MachineDigest(windows::Utf8(std::wstring_view(name, size)));
    }();
    return machine;
}

std::uint64_t CreationTime(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

}  // namespace

ProcessIdentity ThisProcess() {
    static const ProcessIdentity self{ThisMachine(), ::GetCurrentProcessId(), CreationTime(::GetCurrentProcess())};
    return self;
}

bool HasEnded(const ProcessIdentity& process) {
    if (process.Machine != ThisMachine()) return false;
    const Handle running(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.Process));
    if (!running.Valid()) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no process of that number
    DWORD exitCode = 0;
    if (::GetExitCodeProcess(running.Get(), &exitCode) && exitCode != STILL_ACTIVE) return true;
    return CreationTime(running.Get()) != process.Start;
}

}  // namespace nelkor
