/*
 * Splits a typed path into names and escapes a name for use in one, both passing names through
 * PathPart so that they agree on trailing spaces.
 */
#include "text/EntryPath.h"

#include "model/Catalogue.h"

namespace nelkor {
namespace {

constexpr char Separator = '.';
constexpr char Escape = '\\';

bool Escapable(char ch) { return ch == Separator || ch == Escape; }

}  // namespace

std::vector<std::string> SplitEntryPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // "$.A\.B" gives "$" and "A.B"; a backslash before another character, or at the end, is
        // kept as text.
        if (path[i] == Escape && i + 1 < path.size() && Escapable(path[i + 1])) {
            part.push_back(path[++i]);
        } else if (path[i] == Separator) {
            parts.push_back(PathPart(part));
            part.clear();
        } else {
            part.push_back(path[i]);
        }
    }
    // The last part has no dot after it, so even an empty path yields one part.
    parts.push_back(PathPart(part));
    return parts;
}

std::string EntryPathPart(std::string_view name) {
    std::string part;
    for (const char ch : PathPart(std::string(name))) {
        if (Escapable(ch)) part.push_back(Escape);
        part.push_back(ch);
    }
    return part;
}

}  // namespace nelkor
