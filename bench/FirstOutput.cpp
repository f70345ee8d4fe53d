// first-output RUNS PROGRAM [ARGUMENT...]: starts PROGRAM RUNS times with
// its standard output a pipe, and prints the seconds from its start to the
// first byte it writes there, one line a run. The pipe is then closed, so a
// program that would write more ends early, as under `| head -c 1`.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first-output RUNS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    for (int run = 0; run < runs; ++run) {
        int pipe[2];
        if (::pipe(pipe) != 0) return 1;
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipe[1], STDOUT_FILENO);
            ::close(pipe[0]);
            ::close(pipe[1]);
            ::execvp(argv[2], argv + 2);
            std::_Exit(127);
        }
        ::close(pipe[1]);
        char byte;
        const ssize_t got = ::read(pipe[0], &byte, 1);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (got != 1) {
            std::fprintf(stderr, "first-output: %s wrote nothing\n", argv[2]);
            return 1;
        }
        std::printf("%.6f\n", seconds.count());
    }
    return 0;
}
