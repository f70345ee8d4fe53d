// Host file names for disk entry names. A disk name may hold any character
// from 0x01 to 0x7F, so it is mapped before it names a host file, in a way
// that holds on POSIX and Windows hosts alike:
//   - trailing spaces are removed (as in paths);
//   - '/', '\', ':', '*', '?', '"', '<', '>', '|' and the control characters
//     (0x01 to 0x1F, 0x7F) become '_';
//   - trailing dots become '_', so "." and ".." become "_" and "__";
//   - a leading '-' becomes '_', so that no name reads as an option, and
//     so does a leading '.', so that no name is a hidden file or the
//     settings of another program (".git", ".profile");
//   - a reserved device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to
//     COM9, LPT0 to LPT9, and COM and LPT with a superscript 1, 2 or 3, in
//     any case, alone or before a '.') gets a leading '_'. A disk's names
//     (0x01 to 0x7F) cannot spell the superscripts, and none of the
//     characters they can spell is changed into one;
//   - the empty name becomes "_".
// Every other character stays, so a host name is recognisably its entry's,
// and a name that is already a safe file name is left exactly as it is. A
// mapped name is one path component that stays in its folder.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace nelkor {

// Control characters (0x01 to 0x1F, 0x7F) as '_', all else unchanged.
std::string WithoutControlCharacters(std::string_view text);

std::string HostName(std::string_view entryName);

// The names handed out in one host folder. A name already handed out is
// made free with the first suffix "~1", "~2" and so on that is free. Names
// that differ only in case clash too, so that every file arrives on a host
// whose file system ignores case.
class HostNameChooser {
public:
    // The host name for the entry, taken. With a sidecar suffix (".inf"),
    // the name followed by the suffix must be free as well, and is taken too.
    std::string Take(std::string_view entryName, std::string_view sidecarSuffix = {});

private:
    bool Free(const std::string& name, std::string_view sidecarSuffix) const;

    std::unordered_set<std::string> taken_;  // in lower case
};

}  // namespace nelkor
