// Files that hold disks, read through the layer between a file and its
// disks: what each holds, what each disk is named, the names a path gives
// back, and each disk opened as a plain image of it opens.
#include "model/DiskFile.h"

#include <gtest/gtest.h>

#include "ContainerBuilder.h"
#include "LayoutImages.h"

namespace {

using fixtures::Bytes;
using nelkor::DiskFile;

// A DFS disk titled title, its files in directory dir.
Bytes Side(std::string_view title, char dir, std::uint8_t salt) {
    // The fixture's side is brought to 200 * 1024 = 204,800 bytes. The sizes in the expected texts
    // below, 204,800 and 204,700, follow from this figure, so changing it means changing them too.
    Bytes side = fixtures::DfsSide(title, dir, salt);
    side.resize(200 * 1024);
    return side;
}

// Meant for files that should open: a refusal is reported with its reason before the result is
// unwrapped. The test that expects a refusal calls DiskFile::Read itself.
DiskFile Read(const Bytes& bytes, std::string name) {
    auto file = DiskFile::Read(nelkor::BytesInMemory(bytes), std::move(name));
    EXPECT_TRUE(file.Ok()) << file.Reason();
    return std::move(*file);
}

// What a disk of the file lists as its title, or why it does not open.
std::string TitleOf(const DiskFile& file, std::size_t item) {
    // Both outcomes become one string, "DFS ELITE" or "refused: ...", so a table of cases can
    // expect either in the same column.
    const auto opened = file.OpenDisk(item);
    if (!opened) return "refused: " + opened.Reason();
    return std::string(opened->Read.FormatName()) + " " + opened->Read.List(0, opened->Read.RootSector()).Title;
}

TEST(HeldDisks, AZipOfSeveralMembersNamesEachDiskAndListsTheRest) {
    const Bytes inner = fixtures::ZipArchive({fixtures::StoredPart("a.ssd", Side("INNER A", '$', 3)),
                                              fixtures::DeflatedPart("b.ssd", Side("INNER B", '$', 5))})
                            .File;
    // The entry's size is lowered by 100 after the data is deflated, so the entry claims 204,700
    // bytes while the data inflates to 204,800. The zip still lists; the mismatch shows when the
    // disk is opened.
    const Bytes liar = [] {
        fixtures::ZipPart part = fixtures::DeflatedPart("liar.ssd", Side("LIAR", '$', 9));
        part.Size -= 100;
        return fixtures::ZipArchive({part}).File;
    }();
    const Bytes zip = fixtures::ZipArchive({
                                               fixtures::DeflatedPart("games/elite.ssd", Side("ELITE", '$', 7)),
                                               fixtures::StoredPart("readme.txt", Bytes{'h', 'i'}),
                                               fixtures::StoredPart("two.dsd", fixtures::InterleaveDfs(Side("ZERO", '$', 1), Side("TWO", 'B', 2))),
                                               fixtures::StoredPart("packed.ssd.gz", fixtures::GzipMember(Side("PACKED", '$', 4))),
                                               fixtures::StoredPart("more.zip", inner),
                                               fixtures::StoredPart("liar.zip", liar),
                                           })
                          .File;
    const DiskFile file = Read(zip, "collection.zip");
    EXPECT_EQ(file.Layers(), std::vector<std::string>{"a zip archive of 6 members"});
    // The names lead to an item from the outermost archive inwards. An empty notADisk means the
    // item is a disk, and title is then compared with what TitleOf gives.
    struct Expected {
        std::vector<std::string> names;
        std::string notADisk;
        std::string title;
    };
    // Six members give seven items, since more.zip counts once for each disk in it. The order is
    // that of the members, and the item numbers in the cases further down are positions in this
    // table.
    const Expected expected[] = {
        {{"games/elite.ssd"}, "", "DFS ELITE"},
        {{"readme.txt"}, "not a disk image, by its name", ""},
        {{"two.dsd"}, "", "DFS ZERO"},
        {{"packed.ssd.gz"}, "", "DFS PACKED"},
        {{"more.zip", "a.ssd"}, "", "DFS INNER A"},
        {{"more.zip", "b.ssd"}, "", "DFS INNER B"},
        {{"liar.zip", "liar.ssd"}, "", "refused: 'liar.ssd' inflates to more than the 204,700 bytes its entry gives"},
    };
    // Fatal, because the loop indexes Items() by the table's length.
    ASSERT_EQ(file.Items().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(file.Items()[i].Names, expected[i].names) << i;
        EXPECT_EQ(file.Items()[i].NotADisk, expected[i].notADisk) << i;
        if (expected[i].notADisk.empty()) {
            EXPECT_EQ(TitleOf(file, i), expected[i].title) << i;
        }
    }
    // A member's layers, as info names them.
    EXPECT_EQ(file.OpenDisk(3)->Layers, (std::vector<std::string>{"a zip archive of 6 members, its member packed.ssd.gz",
                                                                  "gzip data holding 204,800 bytes"}));
    EXPECT_EQ(file.OpenDisk(3)->Read.LayoutReason(), "the name does not end in .dsd or .adl");  // packed.ssd
    EXPECT_EQ(file.OpenDisk(2)->Read.Units().size(), 2u);  // two.dsd: its drives, as a .dsd has them

    // What Take makes of a path: the item chosen, and the rest of the path, to be looked up on
    // that disk.
    struct Case {
        std::string path;
        std::size_t item;
        std::string rest;
    };
    // A dot parts directory from name, so a dot within a member's name is written \. and doubled
    // again for C++. Take removes the disk's names and no more: in the third case :two\.dsd goes
    // and the drive, :2, stays.
    const Case cases[] = {
        {":games/elite\\.ssd.$.BOOT", 0, "$.BOOT"},
        {":GAMES/ELITE\\.SSD.$.BOOT", 0, "$.BOOT"},  // ignoring case, where nothing matches exactly
        {":two\\.dsd:2.B.BOOT", 2, ":2.B.BOOT"},
        {":more\\.zip:b\\.ssd.$.LAST", 5, "$.LAST"},
    };
    for (const Case& c : cases) {
        const auto taken = file.Take(c.path);
        ASSERT_TRUE(taken.Ok()) << c.path << ": " << taken.Reason();
        EXPECT_EQ(taken->Item, c.item) << c.path;
        EXPECT_EQ(taken->Path, c.rest) << c.path;
    }
    // Six of the seven items count, readme.txt being no disk. liar.zip counts although its disk is
    // refused on opening, and needs one name as it holds one disk, where the two disks of more.zip
    // need both levels.
    EXPECT_EQ(file.Take("$.BOOT").Reason(),
              "it holds 6 disks: name one, as in :games/elite\\.ssd.$.NAME; the disks are :games/elite\\.ssd, "
              ":two\\.dsd, :packed\\.ssd\\.gz, :more\\.zip:a\\.ssd, :more\\.zip:b\\.ssd, :liar\\.zip");
    // The first 34 characters are compared, the length of the expected text; the two must change
    // together.
    EXPECT_EQ(file.Take(":nothing.$.BOOT").Reason().substr(0, 34), "no disk :nothing in the file; the ");
}

// A level that holds one disk needs no name: a zip of one disk lists as the
// disk does, and the one member of a zip of several holders is left out.
TEST(HeldDisks, NamesOnlyWhereThereIsAChoice) {
    // notes.txt is no disk, so it leaves no choice to make.
    const Bytes one = fixtures::ZipArchive({fixtures::DeflatedPart("only.ssd", Side("ONLY", '$', 3)),
                                            fixtures::StoredPart("notes.txt", Bytes{'x'})})
                          .File;
    const DiskFile single = Read(one, "one.zip");
    EXPECT_EQ(single.NamesOf(0), std::vector<std::string>{});
    EXPECT_EQ(single.Take("$.BOOT")->Item, 0u);
    // A name that is not needed is still accepted and taken off the path.
    EXPECT_EQ(single.Take(":only\\.ssd.$.BOOT")->Path, "$.BOOT");

    const Bytes inner = fixtures::ZipArchive({fixtures::StoredPart("a.ssd", Side("A", '$', 1)),
                                              fixtures::StoredPart("b.ssd", Side("B", '$', 2))})
                            .File;
    // The outer zip has one member and that member has two disks, so the choice lies at the inner
    // level alone. NamesOf drops set.zip, and Take accepts the path with or without it.
    const DiskFile nested = Read(fixtures::ZipArchive({fixtures::StoredPart("set.zip", inner)}).File, "outer.zip");
    EXPECT_EQ(nested.NamesOf(1), std::vector<std::string>{"b.ssd"});
    EXPECT_EQ(nested.Take(":b\\.ssd.$.X")->Item, 1u);
    EXPECT_EQ(nested.Take(":set\\.zip:b\\.ssd.$.X")->Item, 1u);
}

TEST(HeldDisks, AnMmbOfChainedBlocksNamesItsSlotsWithTheirStatuses) {
    // The third value is the slot's status byte, matched below by its word: 0x0F read-write, 0x00
    // read-only, 0xFF invalid, 0xF0 unformatted. The last two slots of that kind are given no disk
    // bytes.
    const auto mmb = fixtures::MmbFile(2, {
                                              {0, "FIRST", 0x0F, fixtures::MmbSlotDisk("FIRST")},
                                              {3, "LOCKED", 0x00, fixtures::MmbSlotDisk("LOCKED")},
                                              {7, "GONE", 0xFF, {}},
                                              {9, "EMPTIED", 0xF0, {}},
                                              {516, "CHAINED", 0x0F, fixtures::MmbSlotDisk("CHAINED")},
                                          });
    const auto file = DiskFile::Read(mmb, "beeb.mmb");
    ASSERT_TRUE(file.Ok()) << file.Reason();
    struct Expected {
        std::string name;
        std::string title;
        std::string status;
        std::string notADisk;
    };
    // Items are named by slot number, not by position: slot 516 is item 4. Slots not filled in
    // above are not listed.
    const Expected expected[] = {
        {"0", "FIRST", "read-write", ""},
        {"3", "LOCKED", "read-only", ""},
        {"7", "GONE", "invalid", "a slot marked invalid"},
        {"9", "EMPTIED", "unformatted", "a slot marked unformatted"},
        {"516", "CHAINED", "read-write", ""},
    };
    ASSERT_EQ(file->Items().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const nelkor::HeldImage& held = file->Items()[i];
        EXPECT_EQ(held.Names, std::vector<std::string>{expected[i].name}) << i;
        EXPECT_EQ(held.Title, expected[i].title) << i;
        EXPECT_EQ(held.Status, expected[i].status) << i;
        EXPECT_EQ(held.NotADisk, expected[i].notADisk) << i;
    }
    // These are positions in Items(), not slot numbers; items 2 and 3 are the invalid and
    // unformatted slots.
    EXPECT_EQ(file->Disks(), (std::vector<std::size_t>{0, 1, 4}));
    const auto taken = file->Take(":516.$.X");
    ASSERT_TRUE(taken.Ok()) << taken.Reason();
    EXPECT_EQ(TitleOf(*file, taken->Item), "DFS CHAINED");
    const auto opened = file->OpenDisk(taken->Item);
    EXPECT_EQ(opened->Read.LayoutReason(), "the name does not end in .dsd or .adl");
    // The opened disk is the slot's own 204,800 bytes, not the whole file.
    EXPECT_EQ(opened->Read.Bytes().Size(), 204800u);
}

// Damage to the layer around the whole file refuses the file when it is read, unlike a bad member
// of a zip, which is refused when that disk is opened.
TEST(HeldDisks, ALayerThatCannotBeUnwrappedRefusesTheFile) {
    Bytes broken = fixtures::GzipMember(Side("BROKEN", '$', 1));
    // A gzip member ends in four bytes of CRC-32 and four of length. The sixth byte from the end
    // is in the CRC, so the length still reads as 204,800 and the reason can give it.
    broken[broken.size() - 6] ^= 0xFF;  // its CRC-32
    const auto file = DiskFile::Read(nelkor::BytesInMemory(broken), "broken.ssd.gz");
    ASSERT_FALSE(file.Ok());
    EXPECT_EQ(file.Reason().substr(0, 33), "gzip data holding 204,800 bytes: ");
}

}  // namespace

namespace {

// A hard disc in a zip with its .dsc beside it: the .dsc tells the disc's
// geometry, and is no disk of its own.
TEST(HeldDisks, AHardDiscsGeometryBesideItInTheSameArchive) {
    // Bytes 13 and 14 hold the cylinders, high byte first: 0x0132 is 306. Byte 15 is the number of
    // heads, 4.
    Bytes dsc(22, 0);
    dsc[13] = 0x01;
    dsc[14] = 0x32;
    dsc[15] = 4;
    const Bytes zip = fixtures::ZipArchive({fixtures::StoredPart("scsi0.dat", fixtures::AdfsImage("Hard", {}, 0x1000)),
                                            fixtures::StoredPart("scsi0.dsc", dsc)})
                          .File;
    const DiskFile file = Read(zip, "drives.zip");
    // The .dsc keeps its place in the list, marked with the name of the disc it describes, so item
    // 0 is the disc.
    ASSERT_EQ(file.Items().size(), 2u);
    EXPECT_EQ(file.Items()[1].NotADisk, "the geometry of scsi0.dat");
    const auto opened = file.OpenDisk(0);
    ASSERT_TRUE(opened.Ok()) << opened.Reason();
    ASSERT_TRUE(opened->Geometry);
    EXPECT_EQ(opened->Geometry->Name, "scsi0.dsc");
    // The geometry is read by the sidecar reader of the format that the disc itself was recognised
    // as, so this also checks that the two fit together.
    EXPECT_EQ(opened->Read.Format().Sidecar.Read(*opened->Geometry->Bytes)->Words,
              "306 cylinders, 4 heads, 33 sectors a track");
}

}  // namespace
