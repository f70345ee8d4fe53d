// nelkor-disk list IMAGE [--dir SECTOR] [--json]: the DFS catalogue, or one
// ADFS directory (the root unless --dir names another).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace nelkor::cli {

struct ListRequest {
    std::string Image;
    std::optional<std::uint32_t> Directory;  // ADFS only
    bool Json = false;
};

// Text: the label "[DFS]" or "[ADFS]", one space and the title exactly as
// read; then one DetailLine per listed entry, in slot order.
int RunList(const ListRequest& request, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
