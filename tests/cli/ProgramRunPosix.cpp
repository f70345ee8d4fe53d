#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "ProgramRunHost.h"

extern char** environ;

namespace clitest {
namespace {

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

// The wait status of the finished program.
int SpawnAndWait(const std::vector<std::string>& args, const FileActions& actions) {
    std::vector<std::string> argvText{NELKOR_DISK_PROGRAM};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (const int error = posix_spawn(&child, NELKOR_DISK_PROGRAM, actions.Get(), nullptr, argv.data(), environ)) {
        throw std::runtime_error("cannot start nelkor-disk: " + std::to_string(error));
    }
    int status = 0;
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
    if (!place.Folder.empty()) actions.ChangeFolder(place.Folder.string());
    return ExitStatus(SpawnAndWait(args, actions));
}

int RunIntoClosedPipe(const std::vector<std::string>& args, PipeSignal signal, const std::filesystem::path& err) {
    int ends[2];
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
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : ExitStatus(status);
}

}  // namespace host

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
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) run.Out.append(buffer, static_cast<std::size_t>(got));
    ::close(terminal);
    return run;
}

}  // namespace clitest
