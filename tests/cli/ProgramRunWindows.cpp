// Runs nelkor-disk.exe on a Windows host: CreateProcessW with the arguments
// quoted as the C library's parser reads them back, standard output and
// error redirected to files.
#include "ProgramRun.h"

#include <stdexcept>

#include "FileSizeLimit.h"
#include "host/HostWindows.h"
#include "ProgramRunHost.h"

namespace clitest {
namespace {

using nelkor::windows::Handle;

// One argument as the C library's command-line parser reads it back whole:
// quoted when it holds white space or a quote (or is empty), with the
// backslashes before a quote and before the closing quote doubled.
std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
    std::wstring quoted = L"\"";
    for (auto at = argument.begin();; ++at) {
        std::size_t backslashes = 0;
        for (; at != argument.end() && *at == L'\\'; ++at) ++backslashes;
        if (at == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        quoted.append(*at == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(*at);
    }
    return quoted + L"\"";
}

// A file handle that the program inherits as one of its standard streams.
Handle Inherited(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle file(::CreateFileW(path.wstring().c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) throw std::runtime_error("cannot open " + path.string() + " for nelkor-disk");
    return file;
}

// The exit code of a program this process ended.
constexpr UINT KilledStatus = 0xDEAD;

// Runs the program with these inheritable handles as its standard streams.
int RunAndWait(const std::vector<std::string>& args, const RunPlace& place, const Handle& output,
               const std::filesystem::path& err) {
    const std::wstring program = std::filesystem::absolute(NELKOR_DISK_PROGRAM).wstring();
    std::wstring commandLine = Quoted(program);
    for (const std::string& arg : args) commandLine += L" " + Quoted(nelkor::windows::Wide(arg));

    const Handle input = Inherited("NUL", GENERIC_READ, OPEN_EXISTING);
    const Handle error = Inherited(err, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = output.Get();
    startup.hStdError = error.Get();
    const std::wstring folder = place.Folder.wstring();
    PROCESS_INFORMATION process{};
    // A program to be killed gets no console at all: under Wine the console
    // of a program ended from outside can outlive it, holding the test's
    // output open.
    const DWORD console = place.KillAfter ? DETACHED_PROCESS : CREATE_NO_WINDOW;
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, console, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        throw std::runtime_error("cannot start nelkor-disk: " + nelkor::windows::Reason(::GetLastError()));
    }
    const Handle child(process.hProcess);
    const Handle thread(process.hThread);
    if (place.KillAfter) {
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(*place.KillAfter).count();
        if (::WaitForSingleObject(child.Get(), static_cast<DWORD>(milliseconds)) == WAIT_TIMEOUT &&
            ::TerminateProcess(child.Get(), KilledStatus)) {
            ::WaitForSingleObject(child.Get(), INFINITE);
            return -1;
        }
    }
    ::WaitForSingleObject(child.Get(), INFINITE);
    DWORD status = 0;
    if (!::GetExitCodeProcess(child.Get(), &status)) return -1;
    return static_cast<int>(status);
}

// A process may be reported ended a moment before its handles are closed
// (so under Wine): its files can then be read, but not yet removed with
// their folder. Waits, a bounded number of times, until the file can be
// opened by this process alone.
void AwaitClosed(const std::filesystem::path& path) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const Handle alone(::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        if (alone.Valid() || ::GetLastError() != ERROR_SHARING_VIOLATION) return;
        ::Sleep(1);
    }
}

}  // namespace

namespace host {

int RunToFiles(const std::vector<std::string>& args, const RunPlace& place, const std::filesystem::path& out,
               const std::filesystem::path& err) {
    if (place.FileSizeLimit != 0) throw std::logic_error(fixtures::FileSizeLimit::Unavailable());
    const int status = RunAndWait(args, place, Inherited(out, GENERIC_WRITE, CREATE_ALWAYS), err);
    AwaitClosed(out);
    AwaitClosed(err);
    return status;
}

int RunIntoClosedPipe(const std::vector<std::string>& args, PipeSignal, const std::filesystem::path& err) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!::CreatePipe(&reading, &writing, &inheritable, 0)) throw std::runtime_error("cannot make a pipe");
    ::CloseHandle(reading);
    const int status = RunAndWait(args, {}, Handle(writing), err);
    AwaitClosed(err);
    return status;
}

}  // namespace host

std::optional<std::string> WhyNoMemoryLimit() {
    return "the runs on Windows set no memory limit (RLIMIT_AS is a POSIX limit)";
}

std::optional<ProgramRun> RunNelkorDiskOnTerminal(const std::vector<std::string>&) { return std::nullopt; }

}  // namespace clitest
