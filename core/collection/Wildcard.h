// The filing system's wildcards in a name or a path: '#' stands for any one
// character and '*' for any run of characters, neither of them a point, so
// that each stands within one part of a path ("*.ELITE" is ELITE in every
// DFS directory). Letters match in either case, as both filing systems
// compare names.
#pragma once

#include <string>
#include <string_view>

namespace nelkor {

bool WildcardMatches(std::string_view pattern, std::string_view text);

// The part of pattern before its first wildcard, in upper case: every text
// it matches begins with it, ignoring case.
std::string LiteralPrefix(std::string_view pattern);

}  // namespace nelkor
