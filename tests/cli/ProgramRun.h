// Runs the built nelkor-disk with argv handed over directly (no shell) and
// collects its standard output, standard error and exit status. One
// implementation per host.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clitest {

struct ProgramRun {
    int Status = -1;  // the exit status; -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

struct RunPlace {
    std::filesystem::path Folder;      // the current folder of the run; empty: this process's
    std::filesystem::path OutputFile;  // where standard output goes instead of being collected
    std::uint64_t FileSizeLimit = 0;   // as "ulimit -f": the bytes a file may grow to; 0: none
    std::uint64_t MemoryLimit = 0;     // as "ulimit -v": the bytes of address space it may take; 0: none
    // Ended this long after its start, if it still runs, as the host ends a
    // process at once (SIGKILL, TerminateProcess): the status is then -1.
    std::optional<std::chrono::microseconds> KillAfter;
};

// Why a run cannot be given a MemoryLimit on this host or in this build;
// nothing when it can.
std::optional<std::string> WhyNoMemoryLimit();

inline RunPlace InFolder(const std::filesystem::path& folder) {
    RunPlace place;
    place.Folder = folder;
    return place;
}
inline RunPlace WithOutputTo(const std::filesystem::path& file) {
    RunPlace place;
    place.OutputFile = file;
    return place;
}
inline RunPlace KilledAfter(std::chrono::microseconds delay) {
    RunPlace place;
    place.KillAfter = delay;
    return place;
}

// SIGXFSZ has its default handling in the run, as from a shell, so that a
// file-size limit ends the program unless the program itself says otherwise.
ProgramRun RunNelkorDisk(const std::vector<std::string>& args, const RunPlace& place = {});

// How the program's parent left the broken-pipe signal (SIGPIPE) of a POSIX
// host: a parent may ignore it, and the program inherits that. Hosts
// without the signal start the program alike either way.
enum class PipeSignal { Default, Ignored };

// Standard output a pipe whose reading end is closed before the program
// starts. Status as a shell reports it: 128 + the signal's number for a
// program that a signal ended.
ProgramRun RunNelkorDiskIntoClosedPipe(const std::vector<std::string>& args, PipeSignal signal = PipeSignal::Default);

// Standard output and error both on a new pseudo-terminal; Out holds what
// the terminal received (line ends as the terminal turns them, "\r\n").
// Nothing on a host where a test cannot give the program a terminal of its
// own to read back (Windows: a console is the user's, not the test's).
std::optional<ProgramRun> RunNelkorDiskOnTerminal(const std::vector<std::string>& args);

}  // namespace clitest
