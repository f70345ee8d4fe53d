/*
 * Turns entry names from a disk into names for host files. HostName cleans a single name;
 * HostNameChooser makes it unique among those it has handed out, comparing in lower case because
 * some hosts ignore case in file names.
 */
#include "HostNames.h"

#include <algorithm>
#include <cctype>

#include "Catalogue.h"

namespace nelkor::cli {
namespace {

bool IsControl(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte < 0x20 || byte == 0x7F;
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    return text;
}

}  // namespace

std::string WithoutControlCharacters(std::string_view text) {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), IsControl, '_');
    return shown;
}

std::string HostName(std::string_view entryName) {
    std::string name = WithoutControlCharacters(PathPart(std::string(entryName)));
    std::replace(name.begin(), name.end(), '/', '_');
    // "." and ".." would mean the folder itself and its parent. Returning here for an empty name
    // also keeps front() below valid.
    if (name.empty() || name == ".") return "_";
    if (name == "..") return "__";
    // Many commands would take a leading "-" for an option.
    if (name.front() == '-') name.front() = '_';
    return name;
}

std::string HostNameChooser::Take(std::string_view entryName, std::string_view sidecarSuffix) {
    const std::string base = HostName(entryName);
    std::string name = base;
    // The number goes on the base each time: a second "PROG" becomes "PROG~1", a third "PROG~2".
    for (int suffix = 1; !Free(name, sidecarSuffix); ++suffix) name = base + "~" + std::to_string(suffix);
    taken_.insert(LowerCase(name));
    // The sidecar's name is reserved too: after "PROG" with ".inf", an entry "PROG.inf" gets
    // "PROG.inf~1".
    if (!sidecarSuffix.empty()) taken_.insert(LowerCase(name + std::string(sidecarSuffix)));
    return name;
}

bool HostNameChooser::Free(const std::string& name, std::string_view sidecarSuffix) const {
    return !taken_.contains(LowerCase(name)) &&
           (sidecarSuffix.empty() || !taken_.contains(LowerCase(name + std::string(sidecarSuffix))));
}

}  // namespace nelkor::cli
