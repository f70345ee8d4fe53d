// Runs the built nelkor-disk with argv handed over directly (no shell) and
// collects its standard output, standard error and exit status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace clitest {

struct ProgramRun {
    int Status = -1;  // the exit status; -1 when the program did not exit normally
    std::string Out;
    std::string Err;
};

struct RunPlace {
    std::filesystem::path Folder;  // the current folder of the run; empty: this process's
    bool OutputRefused = false;    // standard output open for reading only, so that every write to it fails
};

inline RunPlace InFolder(const std::filesystem::path& folder) { return {folder, false}; }
inline RunPlace WithOutputRefused() { return {{}, true}; }

ProgramRun RunNelkorDisk(const std::vector<std::string>& args, const RunPlace& place = {});

// Standard output and error both on a new pseudo-terminal; Out holds what
// the terminal received (line ends as the terminal turns them, "\r\n").
ProgramRun RunNelkorDiskOnTerminal(const std::vector<std::string>& args);

}  // namespace clitest
