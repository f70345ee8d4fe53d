// Processes on a POSIX host with a /proc file system: the start of a process
// is field 22 of /proc/PID/stat (clock ticks since the machine started), the
// machine is the kernel's identity of this boot with the process namespace.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

#include "host/ProcessIdentity.h"

namespace nelkor {
namespace {

// The start of a small file of /proc; none with errno set when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    const int error = errno;
    ::close(fd);
    if (got < 0) {
        errno = error;
        return std::nullopt;
    }
    return std::string(buffer, static_cast<std::size_t>(got));
}

std::uint32_t ThisMachine() {
    static const std::uint32_t machine = [] {
        std::string description = ReadSmallFile("/proc/sys/kernel/random/boot_id").value_or("");
        struct stat space {};
        if (::stat("/proc/self/ns/pid", &space) == 0) description += ":" + std::to_string(space.st_ino);
        return MachineDigest(description);
    }();
    return machine;
}

// What /proc says of a process: whether it runs, and since when.
struct ProcessState {
    bool Known = false;    // /proc could tell
    bool Running = false;  // neither gone nor a zombie
    std::uint64_t Start = 0;
};

ProcessState StateOf(pid_t pid) {
    const std::optional<std::string> stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return {errno == ENOENT || errno == ESRCH, false, 0};
    // The command's name, field 2, is in parentheses and may hold anything;
    // the state is field 3, the start field 22.
    const std::size_t close = stat->rfind(')');
    if (close == std::string::npos || close + 3 >= stat->size()) return {};
    const char state = (*stat)[close + 2];
    std::size_t pos = close + 3;  // the space before field 4
    for (int field = 4; field < 22 && pos != std::string::npos; ++field) pos = stat->find(' ', pos + 1);
    if (pos == std::string::npos) return {};
    std::uint64_t start = 0;
    const char* first = stat->data() + pos + 1;
    if (std::from_chars(first, stat->data() + stat->size(), start).ec != std::errc()) return {};
    return {true, state != 'Z' && state != 'X', start};
}

}  // namespace

ProcessIdentity ThisProcess() {
    // Read once a process, since every temporary file asks.
    thread_local pid_t known = 0;
    thread_local ProcessIdentity self;
    if (const pid_t pid = ::getpid(); pid != known) {
        self = {ThisMachine(), static_cast<std::uint32_t>(pid), StateOf(pid).Start};
        known = pid;
    }
    return self;
}

bool HasEnded(const ProcessIdentity& process) {
    if (process.Machine != ThisMachine()) return false;
    const auto pid = static_cast<pid_t>(process.Process);
    if (pid <= 0) return false;
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    const ProcessState state = StateOf(pid);
    return state.Known && (!state.Running || state.Start != process.Start);
}

}  // namespace nelkor
