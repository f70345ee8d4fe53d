// Every layout read as its linear original reads: listed, walked and each
// file extracted byte for byte, including files that cross a track and files
// on the last track.
#include <gtest/gtest.h>

#include "model/Disk.h"
#include "model/EntryBytes.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"

namespace {

using fixtures::Bytes;
using nelkor::Disk;
using nelkor::Layout;

struct WalkedFile {
    std::string Path;
    Bytes Data;  // empty for a directory
    bool operator==(const WalkedFile&) const = default;
};

// Every entry of side with the bytes of each file.
std::vector<WalkedFile> WalkAndExtract(const Disk& disk, int side) {
    std::vector<WalkedFile> files;
    disk.Walk(side, [&](const nelkor::WalkStep& step) {
        WalkedFile file{step.Path(), {}};
        if (!nelkor::IsDirectory(step.Entry)) {
            const auto data = disk.EntryData(side, step.Entry);
            EXPECT_TRUE(data.Ok()) << file.Path << ": " << data.Reason();
            if (data) file.Data = *data;
        }
        files.push_back(std::move(file));
    });
    return files;
}

TEST(Layouts, AdfsLInterleavedReadsAsItsLinearOriginal) {
    const Bytes linear = fixtures::AdfsLDisk();
    const Disk disk = Disk::FromBytes(fixtures::InterleaveAdfs(linear), "disk.adl");
    ASSERT_EQ(disk.SectorLayout(), Layout::Interleaved);
    EXPECT_EQ(disk.Sides(), 2);
    const std::vector<WalkedFile> expected{
        {"$.Games", {}},
        {"$.Games.Elite", fixtures::SectorBytes(linear, 45, 0x123)},
        {"$.Crossing", fixtures::SectorBytes(linear, 30, 0x3F0)},  // tracks 1 and 2
        {"$.Far", {}},
        {"$.Far.Last", fixtures::SectorBytes(linear, 2550, 0xA00)},  // the last track of side 1
        {"$.First", fixtures::SectorBytes(linear, 7, 0x80)},
    };
    EXPECT_EQ(WalkAndExtract(disk, 0), expected);
    EXPECT_EQ(WalkAndExtract(Disk::FromBytes(linear, "disk.adf"), 0), expected);

    const nelkor::Listing far = disk.List(0, 1300);
    EXPECT_EQ(far.Title, "Far");
    EXPECT_EQ(far.Parent, 2u);
}

TEST(Layouts, DfsDoubleSidedReadsEachSideAsItsLinearOriginal) {
    const Bytes side0 = fixtures::DfsSide("SIDE ZERO", '$', 7);
    const Bytes side1 = fixtures::DfsSide("SIDE ONE", 'B', 11);
    const Disk disk = Disk::FromBytes(fixtures::InterleaveDfs(side0, side1), "disk.dsd");
    ASSERT_EQ(disk.SeparateSides(), 2);
    struct Case {
        int side;
        const Bytes& linear;
        std::string title, prefix;
    };
    for (const Case& c : {Case{0, side0, "SIDE ZERO", ":0.$."}, Case{1, side1, "SIDE ONE", ":2.B."}}) {
        EXPECT_EQ(disk.List(c.side, 0).Title, c.title);
        const std::vector<WalkedFile> expected{
            {c.prefix + "BOOT", fixtures::SectorBytes(c.linear, 2, 0x40)},
            {c.prefix + "CROSS", fixtures::SectorBytes(c.linear, 8, 0x3C1)},  // tracks 0 and 1
            {c.prefix + "MIDDLE", fixtures::SectorBytes(c.linear, 400, 0x200)},
            {c.prefix + "LAST", fixtures::SectorBytes(c.linear, 795, 0x500)},  // the last track
        };
        EXPECT_EQ(WalkAndExtract(disk, c.side), expected) << c.title;
    }

    // Each side alone, as a linear image, has no drive in its paths.
    const auto single = WalkAndExtract(Disk::FromBytes(side1, "side.ssd"), 0);
    ASSERT_EQ(single.size(), 4u);
    EXPECT_EQ(single[3], (WalkedFile{"B.LAST", fixtures::SectorBytes(side1, 795, 0x500)}));
}

// Some .dsd files stop after the last track used: what is missing reads as
// zero, and a file that runs into it cannot be had.
TEST(Layouts, ADsdCutShortReadsZeroBeyondItsEnd) {
    const Bytes side0 = fixtures::DfsSide("SIDE ZERO", '$', 7);
    const Bytes side1 = fixtures::DfsSide("SIDE ONE", 'B', 11);
    Bytes cut = fixtures::InterleaveDfs(side0, side1);
    cut.resize((2 * 40 + 1) * 2560 - 100);  // inside side 1's track 40, which holds MIDDLE
    const Disk disk = Disk::FromBytes(cut, "disk.dsd");
    ASSERT_EQ(disk.SeparateSides(), 2);
    for (const int side : {0, 1}) {
        const nelkor::Listing listing = disk.List(side, 0);
        ASSERT_EQ(listing.Entries.size(), 4u) << side;
        const Bytes& linear = side == 0 ? side0 : side1;
        EXPECT_EQ(*disk.EntryData(side, listing.Entries[1]), fixtures::SectorBytes(linear, 8, 0x3C1)) << side;
        EXPECT_FALSE(disk.Holds(side, listing.Entries[3])) << side;  // LAST: wholly past the end
        EXPECT_EQ(disk.EntryData(side, listing.Entries[3]).Reason(), nelkor::PastEndOfImageReason) << side;
    }
    EXPECT_TRUE(disk.Holds(0, disk.List(0, 0).Entries[2]));   // side 0's MIDDLE lies before the cut
    EXPECT_FALSE(disk.Holds(1, disk.List(1, 0).Entries[2]));  // side 1's runs past it

    // Cut inside side 1's catalogue: its missing bytes read as zero.
    cut.resize(2560 + 0x105);
    const Disk shorter = Disk::FromBytes(cut, "disk.dsd");
    EXPECT_EQ(shorter.List(1, 0).Title, "SIDE ONE");
    EXPECT_TRUE(shorter.List(1, 0).Entries.empty());
    EXPECT_EQ(shorter.List(0, 0).Entries.size(), 4u);
}

// For showing, an entry that runs past the end gives the bytes before it.
TEST(Layouts, HeldDataOfACutShortImageStopsAtItsEnd) {
    const Bytes side0 = fixtures::DfsSide("SIDE ZERO", '$', 7);
    const Bytes side1 = fixtures::DfsSide("SIDE ONE", 'B', 11);
    Bytes cut = fixtures::InterleaveDfs(side0, side1);
    cut.resize((2 * 40 + 1) * 2560 + 300);  // 300 bytes into side 1's track 40, where MIDDLE starts
    const Disk disk = Disk::FromBytes(cut, "disk.dsd");
    // What the disk holds of an entry, and whether it holds it all.
    const auto held = [&](int side, const nelkor::CatalogueEntry& entry) {
        const nelkor::EntryBytes bytes(disk, side, entry);
        Bytes read(static_cast<std::size_t>(bytes.Size()));
        EXPECT_EQ(bytes.Read(0, read), read.size());
        return std::pair{read, bytes.CutShort()};
    };
    for (const int side : {0, 1}) {
        const nelkor::Listing listing = disk.List(side, 0);
        const auto [whole, wholeCut] = held(side, listing.Entries[1]);
        EXPECT_FALSE(wholeCut) << side;
        EXPECT_EQ(whole, *disk.EntryData(side, listing.Entries[1])) << side;
        const auto [none, noneCut] = held(side, listing.Entries[3]);  // LAST: wholly past the end
        EXPECT_TRUE(noneCut) << side;
        EXPECT_TRUE(none.empty()) << side;
    }
    const nelkor::CatalogueEntry middle = disk.List(1, 0).Entries[2];
    const auto [part, partCut] = held(1, middle);
    EXPECT_TRUE(partCut);
    EXPECT_EQ(part, fixtures::SectorBytes(side1, middle.StartSector, 300));
}

}  // namespace
