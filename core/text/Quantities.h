// Numbers as the program's messages write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelkor {

// Decimal, its digits grouped in threes by commas: "204,800".
std::string Grouped(std::uint64_t value);

// "1 sector", "2 sectors": the count grouped, then the noun, with an "s"
// unless the count is 1.
std::string Counted(std::uint64_t count, std::string_view noun);

}  // namespace nelkor
