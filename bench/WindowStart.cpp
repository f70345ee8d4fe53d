// Times a window program from the outside: starts it, waits until the X
// server maps its first top-level window, prints the milliseconds that took,
// the program's peak resident memory so far and its private (anonymous)
// resident memory, both in KiB, then kills it and waits
// until the server has destroyed that window, so that one run's teardown
// does not fall into the next. Needs an X server without a window manager
// (Xvfb, started with -noreset so that it does not reinitialise itself
// after each run), so that the program's own window is a child of the root
// window.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A memory figure of the process's status, in KiB: VmHWM is the most
// resident memory it has had, RssAnon the resident memory of its own (not
// shared library code or mapped files).
long StatusKiB(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window-start PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window-start: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    const std::chrono::duration<double, std::milli> mapped = std::chrono::steady_clock::now() - started;

    std::printf("%.2f ms %ld %ld\n", mapped.count(), StatusKiB(child, "VmHWM:"), StatusKiB(child, "RssAnon:"));
    const Window window = event.xmap.window;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    do {
        XNextEvent(display, &event);
    } while (event.type != DestroyNotify || event.xdestroywindow.window != window);
    XCloseDisplay(display);
    return 0;
}
