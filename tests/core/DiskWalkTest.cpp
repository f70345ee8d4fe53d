#include "model/Disk.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;

struct Line {
    std::string path;
    int depth;
    bool again;
    bool operator==(const Line&) const = default;
};

std::vector<Line> Walk(const Bytes& bytes, std::string_view name = {}, int side = 0) {
    std::vector<Line> lines;
    nelkor::Disk::FromBytes(bytes, name).Walk(side, [&](const nelkor::WalkStep& step) {
        lines.push_back({step.Path(), step.Depth, step.AlreadyEntered});
    });
    return lines;
}

TEST(DiskWalk, DepthFirstInSlotOrderWithTrimmedNames) {
    Bytes image = fixtures::AdfsImage("$", {{"LIBRARY   ", "DLR", 0, 0, 0x500, 7}, {"!Boot", "WR", 0, 0, 9, 30}},
                                      0x2000);
    fixtures::PutAdfsDirectory(image, 7, "LIBRARY", 2, {{"Fonts", "DR", 0, 0, 0x500, 12}, {"Tool  ", "R"}});
    fixtures::PutAdfsDirectory(image, 12, "Fonts", 7, {{"Big", "R"}});
    const std::vector<Line> expected{
        {"$.LIBRARY", 0, false}, {"$.LIBRARY.Fonts", 1, false}, {"$.LIBRARY.Fonts.Big", 2, false},
        {"$.LIBRARY.Tool", 1, false}, {"$.!Boot", 0, false},
    };
    EXPECT_EQ(Walk(image), expected);
}

// A directory named by spaces alone is a part of no characters, kept in its
// entries' paths.
TEST(DiskWalk, ANamelessDirectoryKeepsItsPlaceInPaths) {
    Bytes image = fixtures::AdfsImage("$", {{"   ", "DR", 0, 0, 0x500, 7}}, 0x2000);
    fixtures::PutAdfsDirectory(image, 7, "", 2, {{"X", "R"}});
    const std::vector<Line> expected{{"$.", 0, false}, {"$..X", 1, false}};
    EXPECT_EQ(Walk(image), expected);
}

TEST(DiskWalk, LoopsAreListedOnceAsEnteredAndNotEnteredAgain) {
    // Root -> A (7) -> B (12); B points at A, at itself and at the root; A at itself.
    Bytes image = fixtures::AdfsImage("$", {{"A", "DR", 0, 0, 0x500, 7}}, 0x2000);
    fixtures::PutAdfsDirectory(image, 7, "A", 2, {{"B", "DR", 0, 0, 0x500, 12}, {"Self", "DR", 0, 0, 0x500, 7}});
    fixtures::PutAdfsDirectory(image, 12, "B", 7,
                               {{"UpA", "DR", 0, 0, 0x500, 7}, {"Me", "DR", 0, 0, 0x500, 12}, {"Root", "DR", 0, 0, 0x500, 2}});
    const std::vector<Line> expected{
        {"$.A", 0, false},       {"$.A.B", 1, false},      {"$.A.B.UpA", 2, true},
        {"$.A.B.Me", 2, true},   {"$.A.B.Root", 2, true},  {"$.A.Self", 1, true},
    };
    EXPECT_EQ(Walk(image), expected);
}

// Directories whose pointers lie past the image's end (and past the largest
// sector it holds by far) read as empty, and are entered once each like any
// other; so are those in the image's last sectors.
TEST(DiskWalk, PointersPastTheImageAreEnteredOnceEach) {
    constexpr std::uint32_t Last = 0x40 - 5;  // the image holds 0x40 sectors
    Bytes image = fixtures::AdfsImage("$", {{"Near", "DR", 0, 0, 0x500, 0x41}, {"Far", "DR", 0, 0, 0x500, 0xFFFFFF},
                                            {"End", "DR", 0, 0, 0x500, Last}, {"Far2", "DR", 0, 0, 0x500, 0xFFFFFF},
                                            {"Near2", "DR", 0, 0, 0x500, 0x41}},
                                      0x40 * 256);
    fixtures::PutAdfsDirectory(image, Last, "End", 2, {{"Back", "DR", 0, 0, 0x500, Last}});
    const std::vector<Line> expected{
        {"$.Near", 0, false}, {"$.Far", 0, false},  {"$.End", 0, false},
        {"$.End.Back", 1, true}, {"$.Far2", 0, true}, {"$.Near2", 0, true},
    };
    EXPECT_EQ(Walk(image), expected);
}

// A chain deeper than the walk goes: listed down to the directory that lies
// MaxWalkDepth levels down, which is noted and not entered; the entries
// beside the chain at every level are still listed.
TEST(DiskWalk, DeepChainsStopAtTheDepthLimit) {
    constexpr std::uint32_t depth = 5000;
    const auto sectorOf = [](std::uint32_t level) { return 7 + 5 * level; };
    Bytes image = fixtures::AdfsImage("$", {{"D", "DR", 0, 0, 0x500, sectorOf(0)}, {"Last", "R"}});
    for (std::uint32_t i = 0; i < depth; ++i) {
        fixtures::PutAdfsDirectory(image, sectorOf(i), "D", 2, {{"D", "DR", 0, 0, 0x500, sectorOf(i + 1)}, {"F", "R"}});
    }
    std::vector<nelkor::WalkStep> tooDeep;
    std::size_t steps = 0, files = 0;
    std::string deepest;
    nelkor::Disk::FromBytes(image).Walk(0, [&](const nelkor::WalkStep& step) {
        ++steps;
        if (!nelkor::IsDirectory(step.Entry)) ++files;
        EXPECT_LE(step.Depth, nelkor::MaxWalkDepth);
        EXPECT_EQ(step.TooDeep, nelkor::IsDirectory(step.Entry) && step.Depth == nelkor::MaxWalkDepth) << step.Depth;
        if (step.TooDeep) deepest = step.Path();
    });
    constexpr auto levels = static_cast<std::size_t>(nelkor::MaxWalkDepth) + 1;  // the root's entries and those below
    EXPECT_EQ(steps, 2 * levels);
    EXPECT_EQ(files, levels);
    std::string expected = "$";
    for (std::size_t i = 0; i < levels; ++i) expected += ".D";
    EXPECT_EQ(deepest, expected);
}

// A directory entered before is noted as such at the depth limit too, not as
// one too deep.
TEST(DiskWalk, ALoopAtTheDepthLimitIsAlreadyListed) {
    const auto sectorOf = [](int level) { return static_cast<std::uint32_t>(7 + 5 * level); };
    Bytes image = fixtures::AdfsImage("$", {{"D", "DR", 0, 0, 0x500, sectorOf(0)}});
    for (int i = 0; i + 1 < nelkor::MaxWalkDepth; ++i) {
        fixtures::PutAdfsDirectory(image, sectorOf(i), "D", 2, {{"D", "DR", 0, 0, 0x500, sectorOf(i + 1)}});
    }
    fixtures::PutAdfsDirectory(image, sectorOf(nelkor::MaxWalkDepth - 1), "D", 2, {{"Up", "DR", 0, 0, 0x500, 2}});
    const std::vector<Line> lines = Walk(image);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(nelkor::MaxWalkDepth) + 1);
    EXPECT_TRUE(lines.back().again);
    EXPECT_EQ(lines.back().depth, nelkor::MaxWalkDepth);
}

TEST(DiskWalk, DfsListsTheCatalogueWithNamesAsPaths) {
    const std::vector<Line> expected{{"$.LOADER", 0, false}, {"W.DATA", 0, false}};
    EXPECT_EQ(Walk(fixtures::WorkedDfsExample()), expected);
}

}  // namespace
