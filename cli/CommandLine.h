// The command line of nelkor-disk: its subcommands and options, parsed with
// CLI11, and the exit status of a whole run.
#pragma once

namespace nelkor::cli {

// Runs the command that argv names, on the process's standard output and
// error. Returns the exit status: 0 success (--help and --version included),
// 1 an image that cannot be read or an entry that failed, 2 a usage error.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace nelkor::cli
