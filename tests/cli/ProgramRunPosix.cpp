/*
 * Starts the program with posix_spawn and turns the way it ended into an exit status. The run
 * functions describe its standard streams as file actions and hand them to SpawnAndWait, which
 * adds the signal defaults and the limits, starts the program and waits for it. Limits and an
 * ignored SIGPIPE reach a child by inheritance, so they are set on this whole process just before
 * the start and put back after it: runs must not overlap in several threads.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <stdexcept>

#include "ProgramRunHost.h"

extern char** environ;

namespace clitest {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizerBuild = true;
#elif defined(__has_feature)
// Clang tells of the sanitizer through __has_feature; the macro tested above is GCC's way.
constexpr bool AddressSanitizerBuild = __has_feature(address_sanitizer);
#else
constexpr bool AddressSanitizerBuild = false;
#endif

// The actions are carried out in the child, before the program begins, in the order they were
// added.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void Open(int fd, const std::string& path, int flags) {
        posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0644);
    }
    void Duplicate(int from, int to) { posix_spawn_file_actions_adddup2(&actions_, from, to); }
    void ChangeFolder(const std::string& path) { posix_spawn_file_actions_addchdir_np(&actions_, path.c_str()); }
    const posix_spawn_file_actions_t* Get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// SIGXFSZ with its default handling in the program, whatever this process
// does with it, as from a shell.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        // Without this flag posix_spawn would ignore the signal set given above.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* Get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// The program is started under a limit of this process (the size of files,
// the address space), which is lowered for as long as the start takes.
class LimitForStart {
public:
    LimitForStart(int resource, std::uint64_t bytes, const char* what) : resource_(resource) {
        if (bytes == 0) return;
        ::getrlimit(resource_, &before_);
        rlimit limited = before_;
        // Just the soft limit is lowered: an unprivileged process could not raise its hard limit
        // again in the destructor. More bytes than the hard limit allows make setrlimit fail.
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        lowered_ = ::setrlimit(resource_, &limited) == 0;
        if (!lowered_) throw std::runtime_error(std::string("cannot limit ") + what);
    }
    ~LimitForStart() {
        if (lowered_) ::setrlimit(resource_, &before_);
    }
    LimitForStart(const LimitForStart&) = delete;
    LimitForStart& operator=(const LimitForStart&) = delete;

private:
    int resource_;
    rlimit before_{};
    bool lowered_ = false;
};

// The wait status of the finished program.
int SpawnAndWait(const std::vector<std::string>& args, const FileActions& actions, const RunPlace& place = {}) {
    std::vector<std::string> argvText{NELKOR_DISK_PROGRAM};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argvText's strings, which must stay unchanged until the start.
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const SpawnAttributes attributes;
    pid_t child = 0;
    int error = 0;
    {
        // The block ends before the wait, so this process has its own limits back while the
        // program runs. argv is built ahead of it because a lowered address-space limit binds this
        // process's allocations too.
        const LimitForStart fileSize(RLIMIT_FSIZE, place.FileSizeLimit, "the size of files");
        const LimitForStart memory(RLIMIT_AS, place.MemoryLimit, "the address space");
        error = posix_spawn(&child, NELKOR_DISK_PROGRAM, actions.Get(), attributes.Get(), argv.data(), environ);
    }
    if (error) throw std::runtime_error("cannot start nelkor-disk: " + std::to_string(error));
    if (place.KillAfter) {
        std::this_thread::sleep_for(*place.KillAfter);
        ::kill(child, SIGKILL);  // if it has ended already, it waits to be reaped and the signal does nothing
    }
    int status = 0;
    // A signal handled by this process can interrupt the wait; giving up then would leave the
    // program unreaped.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("cannot wait for nelkor-disk");
    }
    return status;
}

int ExitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

}  // namespace

namespace host {

int RunToFiles(const std::vector<std::string>& args, const RunPlace& place, const std::filesystem::path& out,
               const std::filesystem::path& err) {
    FileActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, out.string(), O_WRONLY | O_CREAT | O_TRUNC);
    actions.Open(STDERR_FILENO, err.string(), O_WRONLY | O_CREAT | O_TRUNC);
    // Added after the opens, so that a relative out or err still means a file under this process's
    // folder and not under the run's.
    if (!place.Folder.empty()) actions.ChangeFolder(place.Folder.string());
    return ExitStatus(SpawnAndWait(args, actions, place));
}

int RunIntoClosedPipe(const std::vector<std::string>& args, PipeSignal signal, const std::filesystem::path& err) {
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the program, while the copy that Duplicate makes
    // as standard output has no such flag and survives. With the reading end closed, no reader
    // exists when the program writes.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    ::close(ends[0]);
    FileActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Duplicate(ends[1], STDOUT_FILENO);
    actions.Open(STDERR_FILENO, err.string(), O_WRONLY | O_CREAT | O_TRUNC);
    // The program inherits an ignored signal: ignored here for the moment of the start.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    if (signal == PipeSignal::Ignored) ::sigaction(SIGPIPE, &ignore, &before);
    const int status = SpawnAndWait(args, actions);
    if (signal == PipeSignal::Ignored) ::sigaction(SIGPIPE, &before, nullptr);
    ::close(ends[1]);
    // SIGPIPE is 13, so a program ended by it gives 141; ExitStatus alone would make it -1.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : ExitStatus(status);
}

}  // namespace host

std::optional<std::string> WhyNoMemoryLimit() {
    if (AddressSanitizerBuild) {
        return "a program built with AddressSanitizer reserves terabytes of address space as it starts, "
               "so no address-space limit can hold it";
    }
    return std::nullopt;
}

std::optional<ProgramRun> RunNelkorDiskOnTerminal(const std::vector<std::string>& args) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    const std::string side = ::ptsname(terminal);
    FileActions actions;
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
    actions.Open(STDOUT_FILENO, side, O_WRONLY | O_NOCTTY);
    actions.Open(STDERR_FILENO, side, O_WRONLY | O_NOCTTY);

    ProgramRun run;
    run.Status = ExitStatus(SpawnAndWait(args, actions));
    char buffer[4096];
    // Once the program has closed its side and the rest has been read, Linux answers with the
    // error EIO instead of an end of file; both a negative count and 0 end the loop.
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) run.Out.append(buffer, static_cast<std::size_t>(got));
    ::close(terminal);
    return run;
}

}  // namespace clitest
