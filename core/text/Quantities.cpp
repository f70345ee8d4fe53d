/*
 * Writes counts as decimal text for messages, with digit grouping and plural nouns.
 */
#include "text/Quantities.h"

namespace nelkor {

std::string Grouped(std::uint64_t value) {
    std::string digits = std::to_string(value);
    // From the right: 1234567 gets commas at 4, then at 1.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

std::string Counted(std::uint64_t count, std::string_view noun) {
    return Grouped(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace nelkor
