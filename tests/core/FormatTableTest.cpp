// The one table of formats: each image goes to the format that knows it
// best, by its content alone, with the reason in words; what no format
// knows is read by the old rule. And what does not add up on a disk.
#include "formats/FormatTable.h"

#include <gtest/gtest.h>

#include "DoubleDensityImages.h"
#include "model/DiskChecks.h"

namespace {

using fixtures::Bytes;

TEST(FormatTable, EachImageGoesToTheFormatThatKnowsItBest) {
    Bytes dfs = fixtures::WorkedDfsExample(200 * 1024);
    // 200 KiB is 800 sectors of 256 bytes, so the recorded count fills the image exactly.
    fixtures::PutDfsDiskSize(dfs, 0, 800);
    Bytes adfsCut = fixtures::AdfsImage("Root", {});
    // The root starts at 0x200 and its end mark would lie at 0x6FB. The mark at its beginning is
    // enough to recognise the disk, and the reason then speaks of that one only.
    adfsCut.resize(0x300);  // the root's end mark is missing
    // The letter is 0x65 = 101, not a multiple of 8, so the DFS check fails. 600 bytes also reach
    // past 0x204, where the ADFS mark is looked for.
    Bytes text(600, 'e');
    Bytes adfsD(819200, 0);
    fixtures::PutText(adfsD, 0x401, "Nick");
    struct Case {
        const char* what;
        Bytes bytes;
        std::string_view format;
        bool recognised;
        std::string reason;
    };
    // The last four cases fit no format: DFS is still chosen, but with Recognised false, and the
    // reason gives both the DFS and the ADFS objection. A blank image needs words of its own,
    // since its count byte of 0 would pass as a multiple of 8.
    const Case cases[] = {
        {"a DFS disk", dfs, "DFS", true, "its catalogue's 800 sectors fit the image"},
        {"a DFS disk that claims more", fixtures::WorkedDfsExample(), "DFS", true,
         "its catalogue's 800 sectors are more than the image's 2"},
        {"a DFS disk that records no size", fixtures::DfsImage("T", {}), "DFS", true, "its catalogue records no sector count"},
        {"an ADFS disk", fixtures::AdfsImage("Root", {}), "ADFS", true,
         "bytes 0x201 to 0x204 are Hugo, where its root directory begins and ends"},
        {"an ADFS disk cut short", adfsCut, "ADFS", true, "bytes 0x201 to 0x204 are Hugo, where its root directory begins"},
        {"an Opus DDOS disk", fixtures::OpusSide(40, {{'A', 1, 39, "A", {}}}, 1), "Opus DDOS", true,
         "track 0 sector 16 holds a disc catalogue of 720 sectors, 18 a track, with 1 volume (A)"},
        {"a double-density DFS disk", fixtures::DoubleDensityDfsSide("DD", {}, {}, 40, 1), "DFS double density", true,
         "its catalogue's 720 sectors, 11 bits wide, fill the image's 40 tracks of 18 sectors"},
        {"an ADFS D disk", adfsD, "ADFS D", true, "bytes 0x401 to 0x404 are Nick, where the root directory of this format begins"},
        {"text", text, "DFS", false,
         "sector 1 byte 5, eight times the number of files of a DFS catalogue, is not a multiple of 8, and bytes "
         "0x201 to 0x204 are not Hugo"},
        {"blank", Bytes(1024, 0), "DFS", false,
         "sectors 0 and 1, where a DFS catalogue lies, are blank, and bytes 0x201 to 0x204 are not Hugo"},
        {"short", Bytes(100, 1), "DFS", false,
         "the file is shorter than the two sectors of a DFS catalogue, and bytes 0x201 to 0x204 are not Hugo"},
        {"empty", {}, "DFS", false, "the file is empty, and bytes 0x201 to 0x204 are not Hugo"},
    };
    for (const Case& c : cases) {
        const nelkor::ChosenFormat chosen = nelkor::ChooseFormat(*nelkor::BytesInMemory(c.bytes));
        EXPECT_EQ(chosen.Format->Name, c.format) << c.what;
        EXPECT_EQ(chosen.Recognised, c.recognised) << c.what;
        EXPECT_EQ(chosen.Why.Reason, c.reason) << c.what;
    }
}

TEST(FormatTable, NamesOfImagesAndOfTheFilesBesideThem) {
    for (const char* name : {"a.ssd", "B.DSD", "c.img", "d.adf", "e.adl", "f.adm", "g.ads", "h.dat", "i.sdd", "j.ddd"}) {
        EXPECT_TRUE(nelkor::IsDiskImageName(name)) << name;
    }
    // Only the last ending counts, and it needs its dot, so a.ssd.bak and a bare ssd are refused.
    // A .dsc goes beside an image and is not one itself.
    for (const char* name : {"readme.txt", "disk.dsc", "ssd", "a.ssd.bak"}) EXPECT_FALSE(nelkor::IsDiskImageName(name)) << name;
    EXPECT_EQ(nelkor::SidecarNameOf("scsi0.dat"), "scsi0.dsc");
    // The new ending follows the case of the old one, which matters on hosts where DSC and dsc are
    // different names.
    EXPECT_EQ(nelkor::SidecarNameOf("SCSI0.DAT"), "SCSI0.DSC");
    EXPECT_EQ(nelkor::SidecarNameOf("disk.adf"), std::nullopt);
}

TEST(DiskTrouble, WhatDoesNotAddUpAsRead) {
    // The worked catalogue says the disk has 10 sectors; its files lie
    // beyond them, one past the end of the image too.
    Bytes damaged = fixtures::WorkedDfsExample(0x1000);
    fixtures::PutDfsDiskSize(damaged, 0, 40);
    // 0x1000 bytes are 16 sectors. $.LOADER starts at sector 0x102 = 258, far past them.
    EXPECT_EQ(nelkor::DiskTrouble(nelkor::Disk::FromBytes(damaged), 0),
              (std::vector<std::string>{"the disk records 40 sectors, and the image holds 16 of them",
                                        "$.LOADER runs past the end of the image"}));

    Bytes overlapping = fixtures::DfsImage("OVER", {{"A", '$', false, 0, 0, 0x300, 2},
                                                     {"B", '$', false, 0, 0, 0x100, 4},
                                                     {"C", '$', false, 0, 0, 0x100, 20}},
                                           40 * 256);
    // A takes sectors 2 to 4 and so meets B at 4. C at 20 is inside the image's 40 sectors but
    // beyond the 12 recorded here, so the finding is about the disk's size and not the image's.
    fixtures::PutDfsDiskSize(overlapping, 0, 12);
    EXPECT_EQ(nelkor::DiskTrouble(nelkor::Disk::FromBytes(overlapping), 0),
              (std::vector<std::string>{"$.C lies beyond the disk's 12 sectors (sector 20)", "$.A and $.B share sector 4"}));

    // An ADFS directory reached from the root that lacks its marks.
    Bytes adfs = fixtures::AdfsImage("Root", {{"Sub", "DLR", 0, 0, 0x500, 8}}, 0x2000);
    fixtures::PutAdfsDirectory(adfs, 8, "Sub", 2, {});
    // Sub takes sectors 8 to 12 and the free space 13 to 31, which makes up the image's 32
    // sectors, so the map gives no finding of its own.
    fixtures::PutAdfsFreeSpaceMap(adfs, 32, {{13, 19}}, 0);
    // This spoils the first letter of Hugo in the end mark alone; one wrong end is enough for the
    // finding.
    adfs[8 * 256 + 0x4FB] = 'h';
    EXPECT_EQ(nelkor::DiskTrouble(nelkor::Disk::FromBytes(adfs), 0),
              std::vector<std::string>{"the directory $.Sub at sector 8 does not carry its marks at both ends"});

    // Many findings: the first 20, then how many more.
    std::vector<fixtures::DfsFile> files;
    for (int i = 0; i < 31; ++i) files.push_back({"F" + std::to_string(i), '$', false, 0, 0, 0x100, 2});
    const auto many = nelkor::DiskTrouble(nelkor::Disk::FromBytes(fixtures::DfsImage("MANY", files, 0x400)), 0);
    // The 31 files all lie on sector 2. That makes 30 findings, not one for each pair: 20 are
    // listed and a last line counts the other 10.
    ASSERT_EQ(many.size(), nelkor::MostTrouble + 1);
    EXPECT_EQ(many.back(), "and 10 more");
}

}  // namespace
