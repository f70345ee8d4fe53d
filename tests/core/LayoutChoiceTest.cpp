/*
 * Checks how a disk image is judged linear or interleaved, and the reason reported for it. A
 * requested layout settles the matter; otherwise the file name supplies a guess, which stands for
 * DFS but is tested against the directories for ADFS. The same bytes are opened under several
 * names, or rearranged bytes under one name, so that each influence shows separately. The last
 * test compares the choice made on opening with the one ExplainLayout gives, along with the
 * entries that result.
 */
#include "model/LayoutChoice.h"

#include <gtest/gtest.h>

#include "model/Disk.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"

namespace {

using fixtures::Bytes;
using nelkor::Disk;
using nelkor::Layout;

// The same bytes are used throughout, so only the name can change the outcome. Case is ignored and
// only the very end of the path counts: neither a folder called disks.dsd nor games.dsd.bak makes
// an image interleaved.
TEST(LayoutChoice, DfsTakesTheNamesGuess) {
    struct Case {
        std::string name;
        Layout layout;
        std::string reason;
    };
    const Case cases[] = {
        {"games.dsd", Layout::Interleaved, "the name ends in .dsd"},
        {"/disks/GAMES.DSD", Layout::Interleaved, "the name ends in .dsd"},
        {"games.ssd", Layout::Linear, "the name does not end in .dsd or .adl"},
        {"games.img", Layout::Linear, "the name does not end in .dsd or .adl"},
        {"games", Layout::Linear, "the name does not end in .dsd or .adl"},
        {"/disks.dsd/games", Layout::Linear, "the name does not end in .dsd or .adl"},
        {"games.dsd.bak", Layout::Linear, "the name does not end in .dsd or .adl"},
    };
    for (const Case& c : cases) {
        const Disk disk = Disk::FromBytes(fixtures::WorkedDfsExample(), c.name);
        EXPECT_EQ(disk.SectorLayout(), c.layout) << c.name;
        EXPECT_EQ(disk.LayoutReason(), c.reason) << c.name;
        EXPECT_EQ(disk.Sides(), c.layout == Layout::Interleaved ? 2 : 1) << c.name;
        // Each DFS side counts as a disk of its own, unlike ADFS, where one file system spans
        // both.
        EXPECT_EQ(disk.SeparateSides(), disk.Sides()) << c.name;
    }
}

TEST(LayoutChoice, ARequestedLayoutWinsOverNameAndContent) {
    // Interleaved content, so a request for Linear goes against what the directories show, and a
    // request for Interleaved goes against the names that do not suggest it.
    const Bytes adl = fixtures::InterleaveAdfs(fixtures::AdfsLDisk());
    for (const Layout layout : {Layout::Linear, Layout::Interleaved}) {
        for (const char* name : {"disk.adl", "disk.adf", "disk.dsd"}) {
            const Disk disk = Disk::FromBytes(adl, name, layout);
            EXPECT_EQ(disk.SectorLayout(), layout) << name;
            EXPECT_EQ(disk.LayoutReason(), "as requested") << name;
        }
    }
}

// The ADFS L disk, interleaved and linear, under either name: its directories
// beyond track 0 show where each layout reads them whole.
TEST(LayoutChoice, AdfsChecksTheGuessAgainstTheDirectories) {
    const Bytes linear = fixtures::AdfsLDisk();
    const Bytes interleaved = fixtures::InterleaveAdfs(linear);
    Bytes unmarked = interleaved;  // Games, at sector 40 (track 2, side 0), loses its end mark
    // Sector 40 is 2 tracks of 16 sectors plus 8. Interleaved, both sides of tracks 0 and 1 come
    // first, 2 * 2 * 16 = 64 sectors, so it lies at sector 72 of the image. 0x4FB is where the
    // closing Hugo begins in a directory of 0x500 bytes; a lower-case h is enough to spoil it.
    unmarked[(2 * 2 * 16 + 8) * 256 + 0x4FB] = 'h';
    // Sub takes 0x500 bytes, five sectors from 8 to 12. Track 0 of side 0 comes first in either
    // layout, so these directories read the same both ways and cannot tell the layouts apart.
    Bytes small = fixtures::AdfsImage("Small", {{"Sub", "DR", 0, 0, 0x500, 8}}, 16 * 256);  // all in track 0
    fixtures::PutAdfsDirectory(small, 8, "Sub", 2, {});
    struct Case {
        const char* what;
        Bytes image;
        const char* name;
        Layout layout;
        std::string reason;
    };
    // The guess is overturned only when the other layout alone reads the directories whole. If
    // both do, the guess stands; if neither does, the result is Linear even under an .adl name.
    const Case cases[] = {
        {"an .adl as its name says", interleaved, "disk.adl", Layout::Interleaved,
         "the name ends in .adl, and every directory reached from the root has its Hugo marks at both ends"},
        {"a linear disk saved under an .adl name", linear, "disk.adl", Layout::Linear,
         "the name ends in .adl, but the directories reached from the root have their Hugo marks at both ends "
         "only when read linear"},
        {"an interleaved disk under an .adf name", interleaved, "disk.adf", Layout::Interleaved,
         "the name does not end in .dsd or .adl, but the directories reached from the root have their Hugo marks "
         "at both ends only when read interleaved"},
        {"a linear disk as its name says", linear, "disk.adf", Layout::Linear,
         "the name does not end in .dsd or .adl, and every directory reached from the root has its Hugo marks at "
         "both ends"},
        {"valid under neither, named .adl", unmarked, "disk.adl", Layout::Linear,
         "the directories reached from the root have their Hugo marks at both ends in neither layout"},
        {"valid under both: the guess stands", small, "disk.adl", Layout::Interleaved,
         "the name ends in .adl, and every directory reached from the root has its Hugo marks at both ends"},
    };
    for (const Case& c : cases) {
        const Disk disk = Disk::FromBytes(c.image, c.name);
        EXPECT_EQ(disk.SectorLayout(), c.layout) << c.what;
        EXPECT_EQ(disk.LayoutReason(), c.reason) << c.what;
        // Stays 1 for the interleaved cases as well: the layout changes where sectors lie, not how
        // many file systems there are.
        EXPECT_EQ(disk.SeparateSides(), 1) << c.what;
    }
}

// Every entry a walk of each side reaches, as path and entry.
std::vector<std::pair<std::string, nelkor::CatalogueEntry>> Walked(const Disk& disk) {
    // Path and entry are copied out of each step, so two disks' lists can be compared after their
    // walks have ended.
    std::vector<std::pair<std::string, nelkor::CatalogueEntry>> steps;
    for (int side = 0; side < static_cast<int>(disk.Units().size()); ++side) {
        disk.Walk(side, [&](const nelkor::WalkStep& step) { steps.emplace_back(step.Path(), step.Entry); });
    }
    return steps;
}

// Opening a disk decides its layout reading only what the choice hangs on;
// the layout, and so every listing, is the one the whole check gives, on
// each image under each name.
TEST(LayoutChoice, OpeningChoosesAsTheWholeCheckDoes) {
    const Bytes linear = fixtures::AdfsLDisk();
    const Bytes interleaved = fixtures::InterleaveAdfs(linear);
    Bytes unmarkedInterleaved = interleaved;  // Games, at sector 40, loses its end mark
    // The same directory is spoiled in both arrangements, at image sector 72 here and at sector 40
    // in the linear copy, so neither image reads whole in its own layout.
    unmarkedInterleaved[(2 * 2 * 16 + 8) * 256 + 0x4FB] = 'h';
    Bytes unmarkedLinear = linear;
    unmarkedLinear[40 * 256 + 0x4FB] = 'h';
    Bytes small = fixtures::AdfsImage("Small", {{"Sub", "DR", 0, 0, 0x500, 8}}, 16 * 256);
    fixtures::PutAdfsDirectory(small, 8, "Sub", 2, {});
    // DFS and ADFS images are crossed with names that suit them and names that do not. The Empty
    // disk has no directory below the root, and the final image has different catalogues on its
    // two sides, so a wrong layout would show in the walk.
    const Bytes images[] = {linear,
                            interleaved,
                            unmarkedInterleaved,
                            unmarkedLinear,
                            small,
                            fixtures::AdfsImage("Empty", {}),
                            fixtures::WorkedDfsExample(),
                            fixtures::InterleaveDfs(fixtures::DfsSide("ZERO", '$', 7), fixtures::DfsSide("TWO", 'B', 11))};
    for (std::size_t i = 0; i < std::size(images); ++i) {
        for (const char* name : {"disk.adf", "disk.adl", "disk.dsd", "disk.ssd", "disk.dat", "disk"}) {
            const Disk disk = Disk::FromBytes(images[i], name);
            // Passing nullopt means no layout is requested, so name and content decide here just
            // as they did on opening.
            const nelkor::LayoutChoice whole =
                nelkor::ExplainLayout(disk.Bytes(), disk.Format(), disk.Format().Tracks, name, std::nullopt);
            EXPECT_EQ(disk.SectorLayout(), whole.Chosen) << "image " << i << " as " << name;
            EXPECT_EQ(disk.LayoutReason(), whole.Reason) << "image " << i << " as " << name;
            // The second disk is opened with the layout requested outright, which bypasses the
            // choice under test and gives an independent listing to compare with.
            EXPECT_EQ(Walked(disk), Walked(Disk::FromBytes(images[i], name, whole.Chosen))) << "image " << i << " as " << name;
        }
    }
}

}  // namespace
