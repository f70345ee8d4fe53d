// The host's part of running nelkor-disk for the tests: starting it with
// its standard streams in place and waiting for it. One implementation per
// host; ProgramRun.cpp collects what the program wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace clitest::host {

// Runs the program in place.Folder (or this process's folder) with standard
// input empty and standard output and error written to the files out and
// err. The exit status; -1 when the program did not exit normally.
int RunToFiles(const std::vector<std::string>& args, const RunPlace& place, const std::filesystem::path& out,
               const std::filesystem::path& err);

// The same with standard output a pipe whose reading end is closed before
// the program starts. The status as a shell reports it: 128 + the signal's
// number for a program that a signal ended.
int RunIntoClosedPipe(const std::vector<std::string>& args, PipeSignal signal, const std::filesystem::path& err);

}  // namespace clitest::host
