// Paths to entries as typed: dots separate parts, a backslash keeps a dot
// (or a backslash) within a name.
#include "text/EntryPath.h"

#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

struct Split {
    std::string path;
    Parts parts;
};

// An empty path is one empty part, not none, and spaces at a part's end are dropped.
TEST(SplitEntryPath, DotsSeparateAndEscapesKeep) {
    const std::vector<Split> splits{
        {"$.Games.Elite", {"$", "Games", "Elite"}},
        {"Games.Elite", {"Games", "Elite"}},
        {"README", {"README"}},
        {"", {""}},
        {"a..b", {"a", "", "b"}},
        {"a.", {"a", ""}},
        {"Spaced  .x  ", {"Spaced", "x"}},
        {"Games.a\\.b", {"Games", "a.b"}},
        {"\\.\\.", {".."}},
        {"a\\\\.b", {"a\\", "b"}},
        {"a\\\\\\.b", {"a\\.b"}},
        {"C:\\dir", {"C:\\dir"}},  // a backslash before anything else stands for itself
        {"end\\", {"end\\"}},
        {"$\\.x", {"$.x"}},
    };
    // In the longest run of backslashes the first two make one backslash and the third keeps the
    // dot, so a single part comes back.
    for (const Split& split : splits) EXPECT_EQ(nelkor::SplitEntryPath(split.path), split.parts) << split.path;
}

TEST(EntryPathPart, EveryNameCanBeWrittenAsAPart) {
    for (const std::string name : {"plain", "a.b", "...", "back\\", "\\.", "a\\b.c", "$", "x.   ", "\\\\..\\"}) {
        const std::string part = nelkor::EntryPathPart(name);
        std::string unspaced = name;
        // Splitting drops trailing spaces, so the name is compared without them.
        unspaced.erase(unspaced.find_last_not_of(' ') + 1);
        EXPECT_EQ(nelkor::SplitEntryPath(part), Parts{unspaced}) << name;
        // A dot after the part shows up a final backslash left single: it would keep that dot and
        // join two parts.
        EXPECT_EQ(nelkor::SplitEntryPath("$." + part + "." + part), (Parts{"$", unspaced, unspaced})) << name;
    }
    // The round trip would also pass if too much were escaped, so the exact spelling is checked
    // here.
    EXPECT_EQ(nelkor::EntryPathPart("a.b"), "a\\.b");
    EXPECT_EQ(nelkor::EntryPathPart("plain"), "plain");
}

}  // namespace
