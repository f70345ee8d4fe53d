// nelkor-disk duplicates [--disks | --same-name] [--db FILE] [--json]: the
// copies in the indexed collection: entries of the same contents, whole
// disks of the same sectors in use, or entries of one name whose contents
// differ.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace nelkor::cli {

struct DuplicatesRequest {
    std::optional<std::string> Database;
    bool Disks = false;
    bool SameName = false;
    bool Json = false;
};

// Each group a line that says what it shares, then a line a member,
// indented by two spaces; a blank line between groups. --json: one object
// a group, a line each.
int RunDuplicates(const DuplicatesRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
