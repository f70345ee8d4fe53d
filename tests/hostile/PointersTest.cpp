// Start sectors, parent pointers and lengths at their largest, and
// directories that point back at themselves or at the root.
#include <gtest/gtest.h>

#include "model/Extraction.h"
#include "HostileImages.h"
#include "SaveOutcome.h"

namespace {

using hostile::Bytes;
using hostile::WalkLine;

constexpr std::uint32_t LargestSector = 0xFFFFFF;  // 2^24 - 1
constexpr std::uint32_t LargestLength = 0xFFFFFFFF;  // 2^32 - 1

TEST(Pointers, LargestSectorAndLengthFromTheImage) {
    // Huge starts at byte 0xFFFFFF00 and would end at 0x1FFFFFEFF, which 32 bits cannot hold: a
    // wrapped sum would give 0xFFFFFEFF. Long starts at byte 0, so its length alone carries it
    // past the end.
    Bytes bytes = fixtures::AdfsImage("$", {{"Far", "DLR", 0, 0, 0x500, LargestSector},
                                            {"Huge", "WR", LargestLength, LargestLength, LargestLength, LargestSector},
                                            {"Long", "WR", 0, 0, LargestLength, 0}});
    // The root's parent pointer, three little-endian bytes at 0x4D6 of the directory.
    fixtures::PutLittle(bytes, 0x200 + 0x4D6, LargestSector, 3);
    const auto image = nelkor::Disk::FromBytes(bytes);
    const auto root = hostile::ReadAdfs(bytes, 2);
    ASSERT_EQ(root.Entries.size(), 3u);
    EXPECT_EQ(nelkor::DetailLine(root.Entries[1]), "Huge        WR  FFFFFFFF FFFFFFFF FFFFFFFF FFFFFF");

    // Entered, and read as an empty directory: it lies wholly past the end.
    EXPECT_EQ(hostile::Walk(bytes), (std::vector<WalkLine>{{"$.Far", false}, {"$.Huge", false}, {"$.Long", false}}));
    const auto far = hostile::ReadAdfs(bytes, root.Entries[0].StartSector);
    EXPECT_TRUE(far.Entries.empty());
    EXPECT_EQ(far.Title, "");

    // Up from the root's parent pointer to the largest sector, and on to 0.
    const std::uint32_t up = hostile::Parent(bytes, 2);
    EXPECT_EQ(up, LargestSector);
    EXPECT_EQ(hostile::Parent(bytes, up), 0u);

    const fixtures::ScratchFolder folder;
    fixtures::WriteFile(folder / "kept", {1, 2, 3});
    // Huge and Long; slot 0 is the directory. The file is written once, before both saves, so the
    // check after the loop shows that neither refusal touched it.
    for (const int slot : {1, 2}) {
        const auto result = nelkor::SaveEntry(image, 0, root.Entries[slot], (folder / "kept").string());
        EXPECT_EQ(fixtures::OutcomeOf(result), fixtures::FailedWith(0, nelkor::PastEndOfImageReason)) << slot;
    }
    EXPECT_EQ(fixtures::ReadFile(folder / "kept"), (Bytes{1, 2, 3}));
}

// The walk ends on every image, and lists a directory entered before without
// entering it again.
TEST(Pointers, LoopsAndFansEndTheWalk) {
    struct Case {
        const char* what;
        Bytes image;
        std::vector<WalkLine> lines;
    };
    // All 47 slots name sector 7, whose directory takes bytes 0x700 to 0xBFF, up to the end of the
    // image.
    Bytes toOne = fixtures::AdfsImage("$", std::vector<fixtures::AdfsSlot>(47, {"D", "DR", 0, 0, 0x500, 7}), 0xC00);
    fixtures::PutAdfsDirectory(toOne, 7, "One", 2, {{"Back", "DR", 0, 0, 0x500, 2}});
    // Only the first D is entered. Its Back leads to the root, where the walk began, so it counts
    // as entered already; the other 46 slots add one line each, 48 in all.
    std::vector<WalkLine> toOneLines{{"$.D", false}, {"$.D.Back", true}};
    toOneLines.insert(toOneLines.end(), 46, {"$.D", true});

    std::vector<fixtures::AdfsSlot> farSlots;
    std::vector<WalkLine> farLines;
    for (std::uint32_t i = 0; i < 47; ++i) {
        // Sectors 0xFFFFFF down to 0xFFFFD1 all differ, so none counts as entered before, and each
        // reads as empty: one line per slot.
        farSlots.push_back({"D" + std::to_string(i), "DR", 0, 0, 0x500, LargestSector - i});
        farLines.push_back({"$.D" + std::to_string(i), false});
    }
    const Case cases[] = {
        {"the root lists itself", fixtures::AdfsImage("$", {{"Self", "DR", 0, 0, 0x500, 2}, {"F", "R"}}),
         {{"$.Self", true}, {"$.F", false}}},
        {"every slot lists one directory, which lists the root", toOne, toOneLines},
        {"every slot lists another directory past the end", fixtures::AdfsImage("$", farSlots), farLines},
    };
    for (const Case& c : cases) EXPECT_EQ(hostile::Walk(c.image), c.lines) << c.what;
}

// Going up follows each directory's own pointer, round any ring.
TEST(Pointers, ParentRings) {
    struct Case {
        const char* what;
        std::uint32_t rootParent, parentOf7, parentOf12;
        std::vector<std::uint32_t> upFrom7;
    };
    // In the last case 0x800000 is byte 0x80000000, far past the end, so its pointer reads as 0.
    // Sector 0 taken as a directory has its pointer at byte 0x4D6, inside the root's unused slot
    // 27, which gives 0 again.
    const Case cases[] = {
        {"two directories each other's parent", 2, 12, 7, {12, 7, 12}},
        {"a ring through the root", 7, 12, 2, {12, 2, 7}},
        {"a parent past the end", 2, 0x800000, 7, {0x800000, 0, 0}},
    };
    for (const Case& c : cases) {
        // 0x1100 is where the directory at sector 12 ends: 0xC00 + 0x500.
        Bytes bytes = fixtures::AdfsImage("$", {{"Seven", "DR", 0, 0, 0x500, 7}}, 0x1100);
        fixtures::PutLittle(bytes, 0x200 + 0x4D6, c.rootParent, 3);
        fixtures::PutAdfsDirectory(bytes, 7, "Seven", c.parentOf7, {{"Twelve", "DR", 0, 0, 0x500, 12}});
        fixtures::PutAdfsDirectory(bytes, 12, "Twelve", c.parentOf12, {});
        std::vector<std::uint32_t> ups;
        std::uint32_t at = 7;
        // A ring has no end, so the length of the expected list limits the steps.
        while (ups.size() < c.upFrom7.size()) {
            at = hostile::Parent(bytes, at);
            ups.push_back(at);
        }
        EXPECT_EQ(ups, c.upFrom7) << c.what;
        // The walk goes down through entries, so the different parent pointers leave its lines the
        // same in each case.
        EXPECT_EQ(hostile::Walk(bytes), (std::vector<WalkLine>{{"$.Seven", false}, {"$.Seven.Twelve", false}}))
            << c.what;
    }
}

}  // namespace
