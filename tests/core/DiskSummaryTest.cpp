// What a side holds and records of itself, as read: damaged values are shown,
// not trusted.
#include <gtest/gtest.h>

#include "model/Disk.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"

namespace {

using fixtures::Bytes;
using nelkor::Disk;

// Used and free are signed because the free count is the disk's size less what its files claim,
// and can fall below zero: 10 sectors less 296 gives -286.
struct Expected {
    std::string title;
    std::uint32_t boot, sectors;
    std::uint64_t files, directories;
    std::int64_t used, free;
};

// Each check is non-fatal, so one failing case still reports its other fields, and what tells
// which case they belong to.
void ExpectSummary(const nelkor::SideSummary& summary, const Expected& expected, const std::string& what) {
    EXPECT_EQ(summary.Title, expected.title) << what;
    EXPECT_EQ(summary.Space.BootOption, expected.boot) << what;
    EXPECT_EQ(summary.Space.SectorCount, expected.sectors) << what;
    EXPECT_EQ(summary.Files, expected.files) << what;
    EXPECT_EQ(summary.Directories, expected.directories) << what;
    EXPECT_EQ(summary.Space.SectorsUsed, expected.used) << what;
    EXPECT_EQ(summary.Space.SectorsFree, expected.free) << what;
}

TEST(DiskSummary, DfsCountsTheCatalogueAndEveryFilesSectors) {
    Bytes damaged = fixtures::WorkedDfsExample();  // $.LOADER of 0x12345 bytes on a disk of 10 sectors
    // 0x12345 is 74,565 bytes, 291 full sectors of 256 and 69 bytes over, so 292. With the 2
    // catalogue sectors and 2 for the other file that makes 296 used.
    fixtures::PutDfsDiskSize(damaged, 0, 10);
    // A's 0x101 bytes run one past a sector and take 2; B is empty and takes none. With 4
    // catalogue sectors, 6 are used.
    Bytes sixtyTwo = fixtures::Dfs62Image("MANY", {{"A", '$', false, 0, 0, 0x101, 4}}, {{"B", '$', false, 0, 0, 0, 6}});
    fixtures::PutDfsDiskSize(sixtyTwo, 1, 0x3FF);
    struct Case {
        const char* what;
        Bytes image;
        const char* name;
        int side;
        Expected expected;
    };
    const Bytes dsd = fixtures::InterleaveDfs(fixtures::DfsSide("ZERO", '$', 7), fixtures::DfsSide("TWO", 'B', 11));
    const Case cases[] = {
        // 2 + 1 + 4 + 2 + 5 sectors of 800.
        {"side 1 of a double-sided disk", dsd, "disk.dsd", 1, {"TWO", 3, 800, 4, 0, 14, 786}},
        {"four catalogue sectors on a 62-file disk", sixtyTwo, "disk.ssd", 0, {"MANY", 1, 0x3FF, 2, 0, 6, 0x3FF - 6}},
        {"more used than the disk has", damaged, "disk.ssd", 0, {"UTILITY DISK", 0, 10, 2, 0, 2 + 292 + 2, 10 - 296}},
        {"an empty image", {}, "disk.ssd", 0, {"", 0, 0, 0, 0, 2, -2}},
    };
    for (const Case& c : cases) ExpectSummary(Disk::FromBytes(c.image, c.name).Summary(c.side), c.expected, c.what);
}

TEST(DiskSummary, AdfsTakesSizeAndFreeSpaceFromTheMap) {
    Bytes longList = fixtures::AdfsImage("Root", {{"F", "R", 0, 0, 1, 20}});
    // All 82 runs name the same sector. Their lengths are still added up, with no check for
    // overlap, so 82 sectors count as free.
    std::vector<fixtures::FreeRun> runs(82, {100, 1});
    fixtures::PutAdfsFreeSpaceMap(longList, 200, runs, 7);
    longList[0x1FE] = 0xFF;  // says 85 runs, of which the map has room for 82
    // Were this length read as well, the free count would be 132 instead of 82.
    longList[0x100 + 3 * 82] = 50;  // where an 83rd length would be
    struct Case {
        const char* what;
        Bytes image;
        Expected expected;
    };
    const Case cases[] = {
        // Games and Far entered; Elite, Crossing, Last and First.
        {"the ADFS L disk", fixtures::InterleaveAdfs(fixtures::AdfsLDisk()), {"Layouts", 2, 2560, 4, 2, 560, 2000}},
        {"a list longer than the map", longList, {"Root", 7, 200, 1, 0, 200 - 82, 82}},
        {"no map at all", fixtures::AdfsImage("Bare", {}), {"Bare", 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) ExpectSummary(Disk::FromBytes(c.image, "disk.adl").Summary(0), c.expected, c.what);
}

}  // namespace
