// The double-density formats: Opus DDOS volumes and the 62-file DFS of
// 18-sector tracks, read from images built in code, alone and double-sided.
#include <gtest/gtest.h>

#include "DoubleDensityImages.h"
#include "model/Disk.h"
#include "model/DiskFile.h"
#include "model/EntryBytes.h"

namespace {

using fixtures::Bytes;
using fixtures::DfsFile;
using nelkor::CatalogueEntry;
using nelkor::Disk;

// Volume A from track 1, 16 tracks; volume B from track 17, 60 tracks
// (1,080 sectors, so that its numbers take their eleventh bit); C absent.
std::vector<fixtures::OpusVolume> Volumes() {
    return {
        {'A', 1, 16, "VOLUME A", {{"ONE", '$', false, 0x1900, 0x8023, 0x300, 0}, {"TWO", 'W', true, 0, 0, 0x120, 3}}},
        {'B', 17, 60, "VOLUME B", {{"BIG", 'B', false, 0x3000, 0x3000, 0x40100, 10}, {"FAR", 'B', false, 0, 0, 0x100, 0x410}}},
    };
}

TEST(OpusDdos, VolumesReadFromTheirStartTracks) {
    const Bytes side = fixtures::OpusSide(80, Volumes(), 5);
    const Disk disk = Disk::FromBytes(side, "disk.sdd");
    EXPECT_EQ(disk.FormatName(), "Opus DDOS");
    EXPECT_TRUE(disk.Recognised());
    EXPECT_EQ(disk.HowRecognised().Reason,
              "track 0 sector 16 holds a disc catalogue of 1,440 sectors, 18 a track, with 2 volumes (AB)");
    ASSERT_EQ(disk.Units().size(), 2u);
    EXPECT_EQ(disk.Units()[0].Name, "0A");
    EXPECT_EQ(disk.Units()[1].Name, "0B");

    struct Case {
        int unit;
        std::string title;
        std::vector<CatalogueEntry> entries;  // start sectors as stored: from the volume's start track
        std::uint32_t sectors;
    };
    const Case cases[] = {
        {0, "VOLUME A", {{"$.ONE    ", "", 0x1900, 0x8023, 0x300, 0}, {"W.TWO    ", "L", 0, 0, 0x120, 3}}, 16 * 18},
        {1, "VOLUME B", {{"B.BIG    ", "", 0x3000, 0x3000, 0x40100, 10}, {"B.FAR    ", "", 0, 0, 0x100, 0x410}}, 60 * 18},
    };
    for (const Case& c : cases) {
        const nelkor::Listing listing = disk.List(c.unit, disk.RootSector());
        EXPECT_EQ(listing.Title, c.title);
        EXPECT_EQ(listing.Entries, c.entries) << c.title;
        const nelkor::SideSummary summary = disk.Summary(c.unit);
        EXPECT_EQ(summary.Space.SectorCount, c.sectors) << c.title;
        EXPECT_EQ(summary.Files, c.entries.size()) << c.title;
        for (std::size_t j = 0; j < c.entries.size(); ++j) {
            const auto data = disk.EntryData(c.unit, c.entries[j]);
            ASSERT_TRUE(data.Ok()) << c.title << " " << j << ": " << data.Reason();
            EXPECT_EQ(*data, fixtures::FileData(Volumes()[static_cast<std::size_t>(c.unit)].Files[j], 5)) << c.title << " " << j;
        }
    }
    // A volume's catalogue lies in track 0: none of its sectors are the volume's.
    EXPECT_EQ(disk.Summary(0).Space.SectorsUsed, 3 + 2);
}

TEST(OpusDdos, PathsNameTheVolumeAndEachSideIsADrive) {
    const Bytes side0 = fixtures::OpusSide(80, Volumes(), 5);
    const Bytes side1 = fixtures::OpusSide(40, {{'A', 1, 39, "OTHER SIDE", {{"LAST", '$', false, 0, 0, 0x200, 700}}}}, 9);
    const Disk disk = Disk::FromBytes(fixtures::InterleaveDoubleDensity(side0, side1), "disk.ddd");
    EXPECT_EQ(disk.LayoutReason(), "the name ends in .ddd");
    ASSERT_EQ(disk.Units().size(), 3u);
    EXPECT_EQ(disk.Units()[2].Name, "2A");
    struct Case {
        std::string path;
        std::string found;
        int side;
    };
    for (const Case& c : {Case{":0B.B.FAR", ":0B.B.FAR", 1}, Case{":2A.$.LAST", ":2A.$.LAST", 2},
                          Case{"$.ONE", ":0A.$.ONE", 0}}) {
        const auto found = disk.Find(c.path);
        ASSERT_TRUE(found.Ok()) << c.path << ": " << found.Reason();
        EXPECT_EQ(found->Path, c.found);
        EXPECT_EQ(found->Side, c.side);
    }
    const auto last = disk.Find(":2A.$.LAST");
    EXPECT_EQ(*disk.EntryData(last->Side, last->Entry), fixtures::FileData({"LAST", '$', false, 0, 0, 0x200, 700}, 9));
    // Shown as saved: from the volume's start track, on its side.
    const nelkor::EntryBytes shown(disk, last->Side, last->Entry);
    Bytes bytes(static_cast<std::size_t>(shown.Size()));
    EXPECT_EQ(shown.Read(0, bytes), 0x200u);
    EXPECT_EQ(bytes, fixtures::FileData({"LAST", '$', false, 0, 0, 0x200, 700}, 9));
    EXPECT_EQ(disk.Find(":0C.$.ONE").Reason(), "this disk has no volume 0C (it has volumes 0A, 0B and 2A)");
    std::vector<std::string> paths;
    for (int unit = 0; unit < 3; ++unit) disk.Walk(unit, [&](const nelkor::WalkStep& step) { paths.push_back(step.Path()); });
    EXPECT_EQ(paths, (std::vector<std::string>{":0A.$.ONE", ":0A.W.TWO", ":0B.B.BIG", ":0B.B.FAR", ":2A.$.LAST"}));
}

TEST(DoubleDensityDfs, ElevenBitSectorsNineteenBitLengthsAndSixtyTwoFiles) {
    // LONG's length takes its nineteenth bit, WIDE's start sector its eleventh.
    const std::vector<DfsFile> first{{"LONG", '$', false, 0x1900, 0x1900, 0x40010, 8}, {"WIDE", '$', true, 0, 0, 0x80, 0x410}};
    const std::vector<DfsFile> second{{"MORE", 'S', false, 0, 0, 0x200, 0x300}};
    const Bytes side = fixtures::DoubleDensityDfsSide("DOUBLE", first, second, 80, 7);
    const Disk disk = Disk::FromBytes(side, "disk.sdd");
    EXPECT_EQ(disk.FormatName(), "DFS double density");
    EXPECT_EQ(disk.HowRecognised().Reason,
              "its catalogue's 1,440 sectors, 11 bits wide, fill the image's 80 tracks of 18 sectors");
    const nelkor::Listing listing = disk.List(0, 0);
    EXPECT_EQ(listing.Title, "DOUBLE");
    const std::vector<CatalogueEntry> expected{
        {"!.!!!!!!!", "L", 0, 0, 0x200, 2},
        {"$.LONG   ", "", 0x1900, 0x1900, 0x40010, 8},
        {"$.WIDE   ", "L", 0, 0, 0x80, 0x410},
        {"S.MORE   ", "", 0, 0, 0x200, 0x300},
    };
    EXPECT_EQ(listing.Entries, expected);
    EXPECT_EQ(disk.Summary(0).Space.SectorCount, 1440u);
    EXPECT_EQ(*disk.EntryData(0, expected[1]), fixtures::FileData(first[0], 7));
    EXPECT_EQ(*disk.EntryData(0, expected[2]), fixtures::FileData(first[1], 7));
    EXPECT_EQ(*disk.EntryData(0, expected[3]), fixtures::FileData(second[0], 7));

    // Double-sided, each side a drive of its own; the layout from the name.
    const Bytes other = fixtures::DoubleDensityDfsSide("OTHER", {{"END", '$', false, 0, 0, 0x100, 1439}}, {}, 80, 3);
    const Disk both = Disk::FromBytes(fixtures::InterleaveDoubleDensity(side, other), "disk.ddd");
    EXPECT_EQ(both.FormatName(), "DFS double density");
    ASSERT_EQ(both.Units().size(), 2u);
    const auto end = both.Find(":2.$.END");
    ASSERT_TRUE(end.Ok()) << end.Reason();
    EXPECT_EQ(*both.EntryData(end->Side, end->Entry), fixtures::FileData({"END", '$', false, 0, 0, 0x100, 1439}, 3));
}

// A single-density disk whose catalogue has the bits of the wider formats
// set, but no image of 18-sector tracks to fill, stays DFS of 10-bit numbers.
TEST(DoubleDensityDfs, ASingleDensityDiskIsNotTakenForOne) {
    Bytes image = fixtures::DfsImage("PLAIN", {{"FILE", '$', false, 0, 0, 0x100, 2}}, 200 * 1024);
    fixtures::PutDfsDiskSize(image, 0, 800);
    image[0x106] |= 0x04;                                          // bit 2: the eleventh bit of the wider count
    image[8 + 6] |= 0x80;                                          // bit 7 of the name's seventh byte
    const Disk disk = Disk::FromBytes(image, "disk.ssd");
    EXPECT_EQ(disk.FormatName(), "DFS");
    EXPECT_EQ(disk.List(0, 0).Entries.front().StartSector, 2u);
    EXPECT_EQ(disk.Summary(0).Space.SectorCount, 800u);
}

TEST(AdfsD, IsRecognisedAndNotRead) {
    Bytes image(819200, 0);
    fixtures::PutText(image, 0x401, "Nick");
    const Disk disk = Disk::FromBytes(image, "disk.adf");
    EXPECT_EQ(disk.FormatName(), "ADFS D");
    EXPECT_TRUE(disk.List(0, disk.RootSector()).Entries.empty());
    const auto file = nelkor::DiskFile::Read(nelkor::BytesInMemory(image), "disk.adf");
    ASSERT_TRUE(file.Ok());
    const auto opened = file->OpenDisk(file->Disks().front());
    EXPECT_FALSE(opened.Ok());
    EXPECT_EQ(opened.Reason(), "disks of the ADFS D format (1024-byte sectors, 2048-byte directories) are not read");
}

}  // namespace
