/*
 * Checks the decoding of a DFS catalogue, which lies in the first two 256-byte sectors: names in
 * sector 0, numbers in sector 1, and the title split over both. Most tests build an image in
 * memory, change a few bytes and read it back through Disk, so format detection runs before the
 * catalogue is decoded. The later tests cover a second catalogue in sectors 2 and 3, whose entries
 * are appended to those of the first, and the conditions under which it is accepted.
 */
#include "formats/DfsCatalogue.h"

#include "model/Disk.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;
using nelkor::CatalogueEntry;

nelkor::Listing Read(const Bytes& bytes) { return nelkor::Disk::FromBytes(bytes).List(0, 0); }

// Entries keep their order in the catalogue and their names keep the filling spaces, and a DFS
// listing has no parent.
TEST(ReadDfsCatalogue, WorkedExample) {
    const auto catalogue = Read(fixtures::WorkedDfsExample());
    EXPECT_EQ(catalogue.Title, "UTILITY DISK");
    const std::vector<CatalogueEntry> expected{
        {"$.LOADER ", "L", 0xFF1900, 0xFF8023, 0x12345, 0x102},
        {"W.DATA   ", "", 0x3000, 0x3000, 0x200, 0xA},
    };
    EXPECT_EQ(catalogue.Entries, expected);
    EXPECT_EQ(catalogue.Parent, std::nullopt);
}

// The byte holds eight times the number of entries, so a shift right by 3 gives the count: 0x10 is
// 2 and 0xF8 is 31. The low three bits belong to something else and must not alter it, as 0x07
// giving 0 shows.
TEST(ReadDfsCatalogue, EntryCountComesFromBits3To7OfByte105) {
    struct Case {
        std::uint8_t byte;
        std::size_t count;
    };
    for (const Case c : {Case{0x00, 0}, Case{0x07, 0}, Case{0x10, 2}, Case{0xF8, 31}, Case{0xFF, 31}}) {
        Bytes image = fixtures::WorkedDfsExample();
        image[0x105] = c.byte;
        EXPECT_EQ(Read(image).Entries.size(), c.count) << int(c.byte);
    }
}

// Entry 30 has its name at 8 + 30 * 8 = 248 and its numbers at 0x108 + 30 * 8 = 504, so both end
// on the last byte of their sector. The packed byte 0xFF supplies the 0xFF above each address, the
// 3 above length 0x9ABC and the 3 above sector 0xEE.
TEST(ReadDfsCatalogue, LastOfThirtyOneEntriesComesFromTheSectorsLastBytes) {
    Bytes image(0x200, 0);
    image[0x105] = 0xFF;
    fixtures::PutText(image, 248, "LASTONE");
    image[255] = 'Z' | 0x80;
    fixtures::Put(image, 504, {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xFF, 0xEE});
    const auto catalogue = Read(image);
    EXPECT_EQ(catalogue.Entries[30], (CatalogueEntry{"Z.LASTONE", "L", 0xFF1234, 0xFF5678, 0x39ABC, 0x3EE}));
}

// The title is up to twelve characters, eight from the start of sector 0 and four from the start
// of sector 1, read as one field. An end mark in the first part therefore stops sector 1 from
// being read into the title at all.
TEST(ReadDfsCatalogue, Titles) {
    struct Case {
        const char* what;
        Bytes sector0;
        Bytes sector1;
        std::string title;
    };
    const Case cases[] = {
        {"ends at a carriage return", {0x41, 0x42, 0x0D, 1, 2, 3, 4, 5}, {6, 7, 8, 9}, "AB"},
        {"ends at a zero byte", {'D', 'I', 'S', 'C', 0, 0, 0, 0}, {0, 0, 0, 0}, "DISC"},
        {"keeps its filling spaces", {'G', 'A', 'M', 'E', 'S', ' ', ' ', ' '}, {' ', ' ', ' ', ' '}, "GAMES       "},
        {"joins the two sectors", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, {'I', 'J', 'K', 'L'}, "ABCDEFGHIJKL"},
        {"clears bit 7", {'A' | 0x80, 'B', 0x0D, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, "AB"},
        {"ends at 0x80", {'A', 0x80, 'B', 0, 0, 0, 0, 0}, {0, 0, 0, 0}, "A"},
        {"ends in sector 1", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}, {'I', 0x8D, 'K', 'L'}, "ABCDEFGHI"},
    };
    for (const Case& c : cases) {
        Bytes image(0x200, 0);
        fixtures::Put(image, 0, c.sector0);
        fixtures::Put(image, 0x100, c.sector1);
        EXPECT_EQ(Read(image).Title, c.title) << c.what;
    }
}

// Bit 7 of the directory byte is the lock and the lower seven bits are the directory letter: 0xA4
// is a locked file in $. A letter of zero empties the whole name, whatever the name bytes hold,
// but the lock is still reported.
TEST(ReadDfsCatalogue, NamesAndLockFromTheDirectoryByte) {
    struct Case {
        std::uint8_t directory;
        Bytes name;
        std::string entryName;
        std::string attributes;
    };
    const Case cases[] = {
        {0xA4, {'L', 'O', 'A', 'D', 'E', 'R', ' '}, "$.LOADER ", "L"},
        {0x24, {'L', 'O', 'A', 'D', 'E', 'R', ' '}, "$.LOADER ", ""},
        {0x57, {'D', 'A', 'T', 'A', ' ', ' ', ' '}, "W.DATA   ", ""},
        {0x00, {'L', 'O', 'S', 'T', ' ', ' ', ' '}, "", ""},
        {0x80, {'L', 'O', 'S', 'T', ' ', ' ', ' '}, "", "L"},
        {0x24, {'A' | 0x80, 'B', 0x80, 'C', 0, 0, 0}, "$.AB", ""},
        {0x24, {0x0D, 'B', 'C', 0, 0, 0, 0}, "$.", ""},
        {0xFF, {'A', 'B', 'C', 'D', 'E', 'F', 'G'}, "\x7F.ABCDEFG", "L"},
    };
    for (const Case& c : cases) {
        Bytes image(0x200, 0);
        // 8 in the count byte means one entry.
        image[0x105] = 8;
        fixtures::Put(image, 8, c.name);
        image[15] = c.directory;
        const auto entry = Read(image).Entries[0];
        EXPECT_EQ(entry.Name, c.entryName) << int(c.directory);
        EXPECT_EQ(entry.Attributes, c.attributes) << int(c.directory);
        EXPECT_FALSE(nelkor::IsDirectory(entry));
    }
}

// The packed byte holds four pairs of bits, from the lowest: start sector, load address, length,
// execution address. Sector and length take their pair as two plain upper bits, so 0x20 with a low
// length of 1 gives 0x20001. An address gets 0xFF on top when the higher bit of its pair is set
// and nothing otherwise, which is why 0x04 leaves load at 0x3000 and 0x08 makes it 0xFF3000.
TEST(ReadDfsCatalogue, PackedByteGivesUpperBitsOfAddressesLengthAndSector) {
    struct Case {
        std::uint8_t packed;
        Bytes info;  // bytes 0 to 5 and 7 (packed byte inserted at 6)
        std::uint32_t load, exec, length, sector;
    };
    const Case cases[] = {
        {0x04, {0x00, 0x30, 0x00, 0x31, 0, 0, 0}, 0x3000, 0x3100, 0, 0},
        {0x08, {0x00, 0x30, 0x00, 0x31, 0, 0, 0}, 0xFF3000, 0x3100, 0, 0},
        {0x0C, {0x00, 0x30, 0x00, 0x31, 0, 0, 0}, 0xFF3000, 0x3100, 0, 0},
        {0x40, {0x00, 0x30, 0x00, 0x31, 0, 0, 0}, 0x3000, 0x3100, 0, 0},
        {0x80, {0x00, 0x30, 0x00, 0x31, 0, 0, 0}, 0x3000, 0xFF3100, 0, 0},
        {0xC0, {0x00, 0x30, 0x00, 0x31, 0, 0, 0}, 0x3000, 0xFF3100, 0, 0},
        {0x30, {0, 0, 0, 0, 0xFF, 0xFF, 0}, 0, 0, 0x3FFFF, 0},
        {0x20, {0, 0, 0, 0, 0x01, 0x00, 0}, 0, 0, 0x20001, 0},
        {0x03, {0, 0, 0, 0, 0, 0, 0xFF}, 0, 0, 0, 0x3FF},
        {0x02, {0, 0, 0, 0, 0, 0, 0x01}, 0, 0, 0, 0x201},
    };
    for (const Case& c : cases) {
        Bytes image(0x200, 0);
        image[0x105] = 8;
        // Seven name characters and the directory letter fill the entry's eight bytes exactly.
        fixtures::PutText(image, 8, "F      $");
        Bytes info(c.info.begin(), c.info.begin() + 6);
        info.push_back(c.packed);
        info.push_back(c.info[6]);
        fixtures::Put(image, 0x108, info);
        const auto entry = Read(image).Entries[0];
        EXPECT_EQ(entry.LoadAddress, c.load) << int(c.packed);
        EXPECT_EQ(entry.ExecAddress, c.exec) << int(c.packed);
        EXPECT_EQ(entry.Length, c.length) << int(c.packed);
        EXPECT_EQ(entry.StartSector, c.sector) << int(c.packed);
    }
}

// The example lists two entries, so bytes 8 to 23 and 0x108 to 0x117 are in use and everything
// after them in each sector is noise. Setting the low bits of 0x105 leaves the count at 2.
TEST(ReadDfsCatalogue, UnreadBytesAndUnlistedSlotsChangeNothing) {
    const auto plain = Read(fixtures::WorkedDfsExample());
    Bytes noisy = fixtures::WorkedDfsExample();
    for (std::size_t at : {0x104, 0x106, 0x107}) noisy[at] = 0xFF;
    noisy[0x105] |= 0x07;
    for (std::size_t at = 24; at < 256; ++at) noisy[at] = 0xAA;
    for (std::size_t at = 0x118; at < 0x200; ++at) noisy[at] = 0x55;
    const auto read = Read(noisy);
    EXPECT_EQ(read.Title, plain.Title);
    EXPECT_EQ(read.Entries, plain.Entries);
}

TEST(ReadDfsCatalogue, ShortImagesReadAsZeroFilled) {
    EXPECT_EQ(Read({}).Title, "");
    EXPECT_EQ(Read({}).Entries.size(), 0u);
    // Cut inside entry 0's information bytes: the missing bytes read as zero.
    Bytes cut = fixtures::WorkedDfsExample();
    // The cut keeps entry 0's four address bytes and loses its packed byte at 0x10E, so the
    // addresses come back without their upper 0xFF. The count at 0x105 survives, so both entries
    // are still listed.
    cut.resize(0x10C);
    const auto catalogue = Read(cut);
    ASSERT_EQ(catalogue.Entries.size(), 2u);
    EXPECT_EQ(catalogue.Entries[0], (CatalogueEntry{"$.LOADER ", "L", 0x1900, 0x8023, 0, 0}));
    EXPECT_EQ(catalogue.Entries[1], (CatalogueEntry{"W.DATA   ", "", 0, 0, 0, 0}));
}

// count files named PREFIX0, PREFIX1, ... in directory dir, each one sector
// long at its own sector from first on.
std::vector<fixtures::DfsFile> Files(const std::string& prefix, char dir, std::uint32_t count, std::uint32_t first) {
    std::vector<fixtures::DfsFile> files;
    for (std::uint32_t j = 0; j < count; ++j) {
        // Even-numbered files are locked, and every file gets its own addresses and sector, so an
        // entry decoded from the wrong slot would not match.
        files.push_back({prefix + std::to_string(j), dir, j % 2 == 0, 0x1900 + j, 0xFF8000 + j, 0x100, first + j});
    }
    return files;
}

std::vector<std::string> NamesOf(const nelkor::Listing& listing) {
    std::vector<std::string> names;
    // PathPart drops the filling spaces, so that these names can be compared with the unpadded
    // ones of the fixtures.
    for (const CatalogueEntry& entry : listing.Entries) names.push_back(nelkor::PathPart(entry.Name));
    return names;
}

std::vector<std::string> NamesOf(const std::vector<fixtures::DfsFile>& files) {
    std::vector<std::string> names;
    // The braces matter: they make a string of two characters, while parentheses would take the
    // directory letter as a repeat count.
    for (const fixtures::DfsFile& file : files) names.push_back(std::string{file.Directory, '.'} + file.Name);
    return names;
}

TEST(ReadDfsCatalogue, SixtyTwoFilesFollowTheFirstCatalogue) {
    struct Case {
        const char* what;
        std::vector<fixtures::DfsFile> first, second;
    };
    const Case cases[] = {
        {"both full", Files("F", '$', 31, 4), Files("S", 'T', 31, 40)},
        {"with holes", Files("F", '$', 20, 4), Files("S", 'T', 5, 40)},
        {"the first catalogue empty", {}, Files("S", 'T', 3, 40)},
        {"the second catalogue empty", Files("F", '$', 31, 4), {}},
    };
    // The expected list is the first catalogue's files followed directly by the second's, even
    // when the first is not full or has none.
    for (const Case& c : cases) {
        const nelkor::Listing listing = Read(fixtures::Dfs62Image("SIXTY-TWO", c.first, c.second));
        std::vector<std::string> expected = NamesOf(c.first);
        const std::vector<std::string> seconds = NamesOf(c.second);
        expected.insert(expected.end(), seconds.begin(), seconds.end());
        EXPECT_EQ(NamesOf(listing), expected) << c.what;
        EXPECT_EQ(listing.Title, "SIXTY-TWO") << c.what;
    }

    // The second catalogue's fields are decoded as the first's are.
    const auto full = Read(fixtures::Dfs62Image("", Files("F", '$', 31, 4), Files("S", 'T', 31, 0x2F0)));
    ASSERT_EQ(full.Entries.size(), 62u);
    // Entry 61 is the second catalogue's entry 30, after the first 31. Its sector, 0x2F0 + 30 =
    // 0x30E, does not fit in one byte, so the packed upper bits of the second catalogue are tested
    // too.
    EXPECT_EQ(full.Entries[61], (CatalogueEntry{"T.S30    ", "L", 0x1900 + 30, 0xFF8000 + 30, 0x100, 0x2F0 + 30}));
    EXPECT_EQ(full.Entries[32], (CatalogueEntry{"T.S1     ", "", 0x1901, 0xFF8001, 0x100, 0x2F1}));
}

// A second catalogue counts when sector 2 opens with eight 0xAA bytes and no listed file starts
// there, apart from the guard file. When it is refused, only the first catalogue's entries are
// listed, so one file beside three gives 4 or 1.
TEST(ReadDfsCatalogue, ASecondCatalogueNeedsItsMarksAndAFreeSector2) {
    struct Case {
        const char* what;
        Bytes image;
        std::size_t entries;
    };
    // A file whose data, in sector 2, happens to open with eight 0xAA bytes.
    Bytes fileInSector2 = fixtures::Dfs62Image("", {{"DATA", '$', false, 0, 0, 0x200, 2}}, Files("S", 'T', 3, 40));
    Bytes sevenMarks = fixtures::Dfs62Image("", Files("F", '$', 2, 4), Files("S", 'T', 3, 40));
    // This spoils the last of the eight marks and leaves the other seven.
    sevenMarks[0x207] = 0xAB;
    Bytes fileInSector3 = fixtures::Dfs62Image("", {{"DATA", '$', false, 0, 0, 0x100, 3}}, Files("S", 'T', 3, 40));
    // The guard file "!.!!!!!!!" that keeps a single-catalogue DFS off sectors 2 and 3.
    Bytes guarded = fixtures::Dfs62Image("", {{"!!!!!!!", '!', true, 0, 0, 0x200, 2}}, Files("S", 'T', 3, 40));
    // The name is one character shorter than the guard's, and that alone turns it into an ordinary
    // file occupying sector 2.
    Bytes guardLookalike = fixtures::Dfs62Image("", {{"!!!!!!", '!', true, 0, 0, 0x200, 2}}, Files("S", 'T', 3, 40));
    const Case cases[] = {
        {"the guard file starts in sector 2", guarded, 4},
        {"a file like the guard but for its name starts in sector 2", guardLookalike, 1},
        {"a file starts in sector 2", fileInSector2, 1},
        {"only seven marks", sevenMarks, 2},
        {"a file starts in sector 3 only", fileInSector3, 4},
        {"an ordinary disk of 512 bytes", fixtures::WorkedDfsExample(0x200), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.image).Entries.size(), c.entries) << c.what;
}

}  // namespace
