/*
 * Maps disk entry names to host file names and keeps those given out in one folder distinct.
 * HostName works on a single name and keeps no state; HostNameChooser starts from its result and
 * adds a number until the lower-case set taken_ has no clash. One chooser must therefore serve all
 * the files of a folder.
 */
#include "text/HostNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/Catalogue.h"
#include "text/ShownText.h"

namespace nelkor {
namespace {

constexpr std::string_view NotInFileNames = "/\\:*?\"<>|";

bool NotInFileName(char ch) { return IsControlCharacter(ch) || NotInFileNames.find(ch) != std::string_view::npos; }

// The cast matters because std::tolower is undefined for negative values other than EOF, which a
// signed char can hold.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
    return text;
}

// Windows opens a device for these names, with any extension and in any
// case; spaces before the extension are ignored there too. The ports are
// numbered by a digit or by a superscript one, two or three (as UTF-8, the
// form in which the name reaches the system).
bool IsReservedDeviceName(std::string_view name) {
    std::string base = LowerCase(std::string(name.substr(0, name.find('.'))));
    // For a base of nothing but spaces the search gives npos, and npos + 1 is 0, so the whole base
    // is erased.
    base.erase(base.find_last_not_of(' ') + 1);
    static constexpr std::array<std::string_view, 6> devices{"con", "prn", "aux", "nul", "conin$", "conout$"};
    if (std::find(devices.begin(), devices.end(), base) != devices.end()) return true;
    if (!base.starts_with("com") && !base.starts_with("lpt")) return false;
    const std::string_view number = std::string_view(base).substr(3);
    static constexpr std::array<std::string_view, 3> superscripts{"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
           std::find(superscripts.begin(), superscripts.end(), number) != superscripts.end();
}

}  // namespace

std::string WithoutControlCharacters(std::string_view text) {
    std::string shown(text);
    std::replace_if(shown.begin(), shown.end(), IsControlCharacter, '_');
    return shown;
}

std::string HostName(std::string_view entryName) {
    std::string name = PathPart(std::string(entryName));
    std::replace_if(name.begin(), name.end(), NotInFileName, '_');
    // Walks back from the end and stops at the first character that is no dot: "A.B.." becomes
    // "A.B__".
    for (auto dot = name.rbegin(); dot != name.rend() && *dot == '.'; ++dot) *dot = '_';
    if (name.empty()) return "_";
    if (name.front() == '-' || name.front() == '.') name.front() = '_';
    // Tested on the mapped name, since that is what the host sees: "con.txt" becomes "_con.txt",
    // whose base is no longer a device.
    if (IsReservedDeviceName(name)) name.insert(0, "_");
    return name;
}

std::string HostNameChooser::Take(std::string_view entryName, std::string_view sidecarSuffix) {
    const std::string base = HostName(entryName);
    std::string name = base;
    // Each try starts from base again, giving "A~1" and then "A~2", not "A~1~2".
    for (int suffix = 1; !Free(name, sidecarSuffix); ++suffix) name = base + "~" + std::to_string(suffix);
    taken_.insert(LowerCase(name));
    // Taking the sidecar's name too keeps a later entry from landing on it: after "A" with ".inf",
    // an entry "a.inf" becomes "a.inf~1".
    if (!sidecarSuffix.empty()) taken_.insert(LowerCase(name + std::string(sidecarSuffix)));
    return name;
}

bool HostNameChooser::Free(const std::string& name, std::string_view sidecarSuffix) const {
    return !taken_.contains(LowerCase(name)) &&
           (sidecarSuffix.empty() || !taken_.contains(LowerCase(name + std::string(sidecarSuffix))));
}

}  // namespace nelkor
