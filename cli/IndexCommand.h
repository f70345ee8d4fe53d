// nelkor-disk index PATH... [--db FILE] [--rehash]: takes every disk of the
// files named, and of every file below the folders named that holds one,
// into the index; files unchanged since the last run are not read again.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nelkor::cli {

struct IndexRequest {
    std::vector<std::string> Paths;
    std::optional<std::string> Database;
    bool Rehash = false;
};

// A file that cannot be read is named on err and makes the status 1; the
// rest are still taken. One line of counts on out at the end; on a
// terminal, a line of progress on err while it runs.
int RunIndex(const IndexRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
