// nelkor-disk list IMAGE [--dir SECTOR] [--drive 0|2] [--layout L] [--json]:
// the DFS catalogue of a side, or one ADFS directory (the root unless --dir
// names another).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "DiskOptions.h"

namespace nelkor::cli {

struct ListRequest {
    DiskOptions Disk;
    std::optional<std::uint32_t> Directory;  // ADFS only
    bool Json = false;
};

// Text: the label "[DFS]" or "[ADFS]", one space and the title exactly as
// read; then one DetailLine per listed entry, in slot order.
int RunList(const ListRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
