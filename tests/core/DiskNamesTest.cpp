// How a path names a disk inside a file: the names after colons, their
// escapes, and the path on the disk after them; and back again.
#include "text/DiskNames.h"

#include <gtest/gtest.h>

namespace {

// A colon opens each name, and the next colon or point without a backslash closes it; a point also
// ends the whole head. So ":games\.zip:elite\.dsd:2.X" gives three names and leaves X. EndsAtPoint
// tells ":17" from ":17.", which both leave an empty rest.
TEST(DiskNames, SplitOffTheHeadOfAPath) {
    struct Case {
        std::string path;
        std::vector<std::string> disks;
        std::string rest;
        bool endsAtPoint;
    };
    const Case cases[] = {
        {"$.LOADER", {}, "$.LOADER", false},
        {":2.$.LOADER", {"2"}, "$.LOADER", true},
        {":0B.$.A.B", {"0B"}, "$.A.B", true},
        {":elite\\.ssd.$.ELITE", {"elite.ssd"}, "$.ELITE", true},
        {":games\\.zip:elite\\.dsd:2.X", {"games.zip", "elite.dsd", "2"}, "X", true},
        {":a\\:b\\\\c.$", {"a:b\\c"}, "$", true},
        {":a\\b.$", {"a\\b"}, "$", true},  // a backslash before anything else stands for itself
        {":17", {"17"}, "", false},
        {":17.", {"17"}, "", true},
        {":", {""}, "", false},
        {"::x.$", {"", "x"}, "$", true},
    };
    for (const Case& c : cases) {
        const nelkor::DiskNamedPath split = nelkor::SplitDiskNames(c.path);
        EXPECT_EQ(split.Disks, c.disks) << c.path;
        EXPECT_EQ(split.Rest, c.rest) << c.path;
        EXPECT_EQ(split.EndsAtPoint, c.endsAtPoint) << c.path;
    }
}

// Points, colons and backslashes inside a name are escaped. The point between head and path is
// written only if the path doesn't open with a disk name of its own: "elite.dsd" before ":2.$.X"
// joins without one.
TEST(DiskNames, WrittenAsTheyAreTypedBack) {
    struct Case {
        std::vector<std::string> names;
        std::string path;
        std::string written;
    };
    const Case cases[] = {
        {{}, "$.LOADER", "$.LOADER"},
        {{"17"}, "$.ELITE", ":17.$.ELITE"},
        {{"elite.dsd"}, ":2.$.X", ":elite\\.dsd:2.$.X"},
        {{"a:b\\c", "0B"}, "W.DATA", ":a\\:b\\\\c:0B.W.DATA"},
    };
    for (const Case& c : cases) {
        const std::string written = nelkor::PathWithDiskNames(c.names, c.path);
        EXPECT_EQ(written, c.written);
        const nelkor::DiskNamedPath back = nelkor::SplitDiskNames(written);
        std::vector<std::string> names = c.names;
        const nelkor::DiskNamedPath inner = nelkor::SplitDiskNames(c.path);
        // Names already at the front of the path come back as further disks, after those given.
        names.insert(names.end(), inner.Disks.begin(), inner.Disks.end());
        EXPECT_EQ(back.Disks, names) << written;
        EXPECT_EQ(back.Rest, inner.Rest) << written;
    }
}

}  // namespace
