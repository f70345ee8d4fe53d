// Host names for disk names: one file name that stays in its folder on a
// POSIX or a Windows host, and a safe name left exactly as it is.
#include "text/HostNames.h"

#include <gtest/gtest.h>

namespace {

struct Mapping {
    std::string entryName;
    std::string hostName;
};

TEST(HostName, NamesThatCouldLeaveTheFolderOrMisleadTheHostAreMapped) {
    const std::vector<Mapping> mappings{
        {"~/.gdbinit", "~_.gdbinit"},
        {"../escape", "_._escape"},
        {".git", "_git"},
        {".gdbinit", "_gdbinit"},
        {".profile", "_profile"},
        {".hidden.txt", "_hidden.txt"},
        {"/tmp/abs_x", "_tmp_abs_x"},
        {"a\\b:c*d?e", "a_b_c_d_e"},
        {"\"<x>|y\"", "__x__y_"},
        {"bell\x07", "bell_"},
        {"\x1B[2J", "_[2J"},
        {"del\x7F", "del_"},
        {"line\nend", "line_end"},
        {".", "_"},
        {"..", "__"},
        {"...", "___"},
        {"end.", "end_"},
        {"end. .", "end. _"},
        {"spaced   ", "spaced"},
        {"dot.   ", "dot_"},
        {"", "_"},
        {"   ", "_"},
        {"-rf", "_rf"},
        {"CON", "_CON"},
        {"con", "_con"},
        {"CON.txt", "_CON.txt"},
        {"Nul.tar.gz", "_Nul.tar.gz"},
        {"AUX .c", "_AUX .c"},
        {"prn", "_prn"},
        {"COM1", "_COM1"},
        {"com9.x", "_com9.x"},
        {"LPT1", "_LPT1"},
        {"lpt9", "_lpt9"},
        {"COM0", "_COM0"},
        {"lpt0.txt", "_lpt0.txt"},
        {"CONIN$", "_CONIN$"},
        {"conout$.log", "_conout$.log"},
        {"CONOUT$ .x", "_CONOUT$ .x"},
        // The superscript ports as UTF-8, which no disk name spells but a name may reach the host in.
        {"COM\xC2\xB9", "_COM\xC2\xB9"},
        {"com\xC2\xB2.txt", "_com\xC2\xB2.txt"},
        {"LPT\xC2\xB3", "_LPT\xC2\xB3"},
    };
    for (const Mapping& m : mappings) EXPECT_EQ(nelkor::HostName(m.entryName), m.hostName) << m.entryName;
}

TEST(HostName, ASafeFileNameIsLeftAsItIs) {
    for (const std::string name : {"README", "Games", "$.LOADER", "a.b.c", "x-y", "~1", "_CON", "CONSOLE", "COM10",
                                   "LPT", "CO", "A B", "!#$%&'()+,;=@[]^`{}~", "CONIN", "CONOUT$$", "COM$",
                                   "COM\xC2\xB4", "LPT\xC2\xB9\xC2\xB9", "_git", "a.git"}) {
        EXPECT_EQ(nelkor::HostName(name), name);
    }
}

TEST(HostNameChooser, ClashesIgnoringCaseGetSuffixes) {
    nelkor::HostNameChooser names;
    EXPECT_EQ(names.Take("CON"), "_CON");
    EXPECT_EQ(names.Take("_con"), "_con~1");
    EXPECT_EQ(names.Take("a/b", ".inf"), "a_b");
    EXPECT_EQ(names.Take("a_b.inf"), "a_b.inf~1");
}

}  // namespace
