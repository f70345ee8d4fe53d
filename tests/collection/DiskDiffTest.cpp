// What differs between two disks, each way a disk can differ.
#include <gtest/gtest.h>

#include <functional>

#include "CollectionImages.h"
#include "collection/DiskDiff.h"

namespace {

using fixtures::Bytes;
using nelkor::DiskDifferences;

// The disk is built straight from bytes in memory, so no file is written; the members after it
// stay empty, and the comparison gets nothing but the disk itself.
nelkor::OpenedDisk Opened(const Bytes& bytes, std::string_view name) {
    return {nelkor::Disk::FromBytes(bytes, name), {}, {}, std::nullopt};
}

// Both sides are recorded as disk 0 under an empty prefix, so their paths come out bare, as
// "$.ELITE", and pair up directly.
DiskDifferences Compare(const Bytes& before, const Bytes& after) {
    const nelkor::OpenedDisk a = Opened(before, "a.ssd");
    const nelkor::OpenedDisk b = Opened(after, "b.ssd");
    return nelkor::CompareDisks(nelkor::RecordDisk({"", a, 0}), nelkor::RecordDisk({"", b, 0}));
}

// The lines a difference makes, in one string, for the table below.
std::string Shown(const DiskDifferences& d) {
    // The order is fixed: title, boot option, removed, added, changed. A rename therefore reads "-
    // $.!BOOT" and then "+ $.!START". No difference gives an empty string, which the table uses as
    // its mark for equal disks.
    std::string text;
    if (d.Title) text += "title " + d.Title->first + " -> " + d.Title->second + "\n";
    if (d.BootOption) text += "boot " + std::to_string(d.BootOption->first) + " -> " + std::to_string(d.BootOption->second) + "\n";
    for (const std::string& path : d.Removed) text += "- " + path + "\n";
    for (const std::string& path : d.Added) text += "+ " + path + "\n";
    for (const nelkor::EntryChange& change : d.Changed) {
        text += "~ " + change.Path + ":";
        for (const std::string& what : change.What) text += " " + what + ";";
        text += "\n";
    }
    return text;
}

TEST(DiskDiff, NamesEachWayTwoDisksDiffer) {
    const Bytes original = fixtures::CollectionDfsDisk("GAMES", 3);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
        std::string shown;
    };
    // Offsets follow the DFS catalogue: names from 0x08 and details from 0x108, eight bytes a
    // file. ELITE is first, so its load address is at 0x108 and its exec address at 0x10A; NOTES
    // is third, so its length is at 0x108 + 2 * 8 + 4 = 0x11C. The byte at 0x105 holds the file
    // count times 8, so 2 * 8 drops the third file.
    const Case cases[] = {
        {"the same", [](Bytes&) {}, ""},
        {"title", [](Bytes& b) { fixtures::PutText(b, 0, "PLAYS"); }, "title GAMES -> PLAYS\n"},
        {"boot option", [](Bytes& b) { fixtures::PutDfsDiskSize(b, 1, 400); }, "boot 3 -> 1\n"},
        {"contents", [](Bytes& b) { b[2 * 256 + 5] ^= 0xFF; }, "~ $.ELITE: contents;\n"},
        {"load", [](Bytes& b) { fixtures::PutLittle(b, 0x108, 0x2000, 2); }, "~ $.ELITE: load 00001900 -> 00002000;\n"},
        {"exec", [](Bytes& b) { fixtures::PutLittle(b, 0x10A, 0x8000, 2); }, "~ $.ELITE: exec 00008023 -> 00008000;\n"},
        {"unlocked", [](Bytes& b) { b[0x0F] &= 0x7F; }, "~ $.ELITE: unlocked;\n"},
        {"length", [](Bytes& b) { fixtures::PutLittle(b, 0x11C, 0x80, 2); },
         "~ W.NOTES: contents; length 000100 -> 000080;\n"},
        {"renamed", [](Bytes& b) { fixtures::PutText(b, 0x10, "!START"); }, "- $.!BOOT\n+ $.!START\n"},
        {"removed", [](Bytes& b) { b[0x105] = 2 * 8; }, "- W.NOTES\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so that one change does not show up in the next.
        Bytes changed = original;
        c.change(changed);
        const DiskDifferences differences = Compare(original, changed);
        EXPECT_EQ(Shown(differences), c.shown) << c.what;
        // Same() is held against the expected text and not against Shown, so the two are checked
        // independently.
        EXPECT_EQ(differences.Same(), c.shown.empty()) << c.what;
    }
}

// Paths pair up ignoring case, and within the disk: the same disk as a
// side of a double-sided image differs in nothing.
TEST(DiskDiff, PairsPathsWithinTheDiskIgnoringCase) {
    const Bytes adfs = fixtures::CollectionAdfsDisk();
    Bytes renamed = adfs;
    for (std::size_t at = 2 * 256 + 5; at < 2 * 256 + 10; ++at) {  // the name's letters, not its attribute bits
        // Bit 7 of a name byte is an attribute, so it is masked off for the test and kept by the
        // subtraction: 0xEC, an "l" with the bit set, becomes 0xCC. Capitals lie below 'a' and
        // stay.
        if ((renamed[at] & 0x7F) >= 'a') renamed[at] = static_cast<std::uint8_t>(renamed[at] - 0x20);
    }
    EXPECT_TRUE(Compare(adfs, renamed).Same()) << Shown(Compare(adfs, renamed));

    const Bytes side = fixtures::CollectionDfsDisk("GAMES", 3);
    // GAMES is the second side, index 1 and prefix ":2"; taking the first side by mistake would
    // show the title X.
    const nelkor::OpenedDisk two = Opened(fixtures::InterleaveDfs(fixtures::CollectionDfsDisk("X", 1), side), "two.dsd");
    const nelkor::OpenedDisk one = Opened(side, "one.ssd");
    const DiskDifferences differences =
        nelkor::CompareDisks(nelkor::RecordDisk({":2", two, 1}), nelkor::RecordDisk({"", one, 0}));
    EXPECT_TRUE(differences.Same()) << Shown(differences);
    EXPECT_EQ(nelkor::PathWithinDisk(":2.$.ELITE"), "$.ELITE");
}

}  // namespace
