/*
 * Splits the disk names off the front of a path and writes them back, with one Escapable test
 * deciding for both directions what a backslash covers. SplitDiskNames copies the names but leaves
 * Rest as a view into the caller's path, which must outlive it.
 */
#include "text/DiskNames.h"

namespace nelkor {
namespace {

constexpr char NameMark = ':';
constexpr char PathMark = '.';
constexpr char Escape = '\\';

bool Escapable(char ch) { return ch == NameMark || ch == PathMark || ch == Escape; }

}  // namespace

DiskNamedPath SplitDiskNames(std::string_view path) {
    DiskNamedPath split;
    if (!path.starts_with(NameMark)) {
        split.Rest = path;
        return split;
    }
    std::string name;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const char ch = path[i];
        if (ch == Escape && i + 1 < path.size() && Escapable(path[i + 1])) {
            name.push_back(path[++i]);
        } else if (ch == NameMark) {
            split.Disks.push_back(std::move(name));
            name.clear();
        } else if (ch == PathMark) {
            // The first bare point ends the names, so later colons stay in Rest: ":17.A:B" gives
            // the name "17" and the rest "A:B".
            split.Disks.push_back(std::move(name));
            split.Rest = path.substr(i + 1);
            split.EndsAtPoint = true;
            return split;
        } else {
            name.push_back(ch);
        }
    }
    // Without a point the last name is still pending here; ":" alone gives one empty name.
    split.Disks.push_back(std::move(name));
    return split;
}

std::string DiskNamesText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text.push_back(NameMark);
        for (const char ch : name) {
            if (Escapable(ch)) text.push_back(Escape);
            text.push_back(ch);
        }
    }
    return text;
}

std::string PathWithDiskNames(const std::vector<std::string>& names, std::string_view path) {
    std::string joined = DiskNamesText(names);
    if (joined.empty()) return std::string(path);
    // A path that opens with a colon goes on naming disks, and a point before it would end the
    // names too early.
    if (!path.starts_with(NameMark)) joined.push_back(PathMark);
    return joined.append(path);
}

}  // namespace nelkor
