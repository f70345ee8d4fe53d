#include "collection/Wildcard.h"

#include <cstddef>

namespace nelkor {
namespace {

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

}  // namespace

// Greedy matching with one point to go back to: the last '*' met and where
// its run ended. A '*' cannot cross a point, so a point in the text that
// the run would have to take ends the retries of that star.
bool WildcardMatches(std::string_view pattern, std::string_view text) {
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t runEnd = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            runEnd = t;
        } else if (p < pattern.size() && (pattern[p] == '#' ? text[t] != '.' : Upper(pattern[p]) == Upper(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos && text[runEnd] != '.') {
            p = star + 1;
            t = ++runEnd;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string LiteralPrefix(std::string_view pattern) {
    std::string prefix;
    for (const char ch : pattern) {
        if (ch == '#' || ch == '*') break;
        prefix.push_back(Upper(ch));
    }
    return prefix;
}

}  // namespace nelkor
