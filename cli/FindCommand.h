// nelkor-disk find PATTERN [--load A] [--exec A] [--length N] [--hash SHA1]
// [--format F] [--title PATTERN] [--db FILE] [--json | --csv]: the indexed
// entries whose name or whole path the pattern matches, with the details
// asked for.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "collection/IndexQueries.h"

namespace nelkor::cli {

struct FindRequest {
    EntryQuery Query;
    std::optional<std::string> Database;
    bool Json = false;
    bool Csv = false;
};

// One line a hit: the file, the disk in it ("-" for the one disk of a
// file), and the entry's DetailLine with its path as extract takes it in
// place of its name. --json: one object a line; --csv: a header line, then
// a row a hit. Exit status 0 when something matched, 1 when nothing did
// or the index cannot be read.
int RunFind(const FindRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
