// A file-size limit makes a save fail like any other once the programs
// ignore its signal: "File too large", and no temporary file left.
#include "host/ProcessSignals.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "host/AtomicFile.h"
#include "ImageBuilder.h"

namespace {

TEST(IgnoreFileSizeLimitSignal, ASaveOverTheLimitFailsAndLeavesNothing) {
    const fixtures::ScratchFolder folder;
    int reasons[2];
    ASSERT_EQ(::pipe(reasons), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // with the limit, as a program started under "ulimit -f"
        ::close(reasons[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        nelkor::IgnoreFileSizeLimitSignal();
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const nelkor::Result<void> saved = nelkor::WriteFileAtomically((folder / "big").string(), fixtures::Bytes(300, 1));
        const std::string reason = saved ? "saved" : saved.Reason();
        const ssize_t put = ::write(reasons[1], reason.data(), reason.size());
        ::_exit(put == static_cast<ssize_t>(reason.size()) ? 0 : 1);
    }
    ::close(reasons[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t got; (got = ::read(reasons[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, static_cast<std::size_t>(got));
    ::close(reasons[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(reason, "File too large");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
