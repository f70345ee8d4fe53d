// The exit statuses of nelkor-disk.
#pragma once

namespace nelkor::cli {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;  // an image that cannot be read, an entry that failed
constexpr int ExitUsage = 2;    // the command line itself is wrong

}  // namespace nelkor::cli
