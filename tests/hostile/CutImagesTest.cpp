// Images cut at every length around the places that each reader uses: the
// readers see the missing bytes as zero bytes, and read nothing outside the
// image (the asan preset checks that).
#include <gtest/gtest.h>

#include "model/Disk.h"
#include "formats/FormatTable.h"
#include "model/Extraction.h"
#include "HostileImages.h"
#include "SaveOutcome.h"

namespace {

using hostile::Bytes;
using hostile::Cut;
using hostile::ZeroFilledCut;

constexpr std::size_t RootEnd = 0x200 + 0x4EC;  // 1772: the last root byte read is 0x6EB

// A root with every slot used, a 19-character title and the parent pointer
// 0A0B0C; slot 0 is a directory at sector 7 that lists one file.
Bytes FullRoot() {
    std::vector<fixtures::AdfsSlot> slots{{"Sub", "DLR", 0, 0, 0x500, 7}};
    for (std::uint32_t i = 1; i < 47; ++i) slots.push_back({"N" + std::to_string(i), "WR", i, i, i, 0x10 + i});
    Bytes image = fixtures::AdfsImage("ABCDEFGHIJKLMNOPQRS", slots, 0xC00);
    fixtures::PutLittle(image, 0x200 + 0x4D6, 0x0A0B0C, 3);
    fixtures::PutAdfsDirectory(image, 7, "Sub", 2, {{"Inner", "R", 0, 0, 1, 0xB}});
    return image;
}

TEST(CutImages, AdfsRootAtEveryLengthReadsAsZeroFilled) {
    const Bytes full = FullRoot();
    for (std::size_t length = 0; length <= RootEnd + 16; ++length) {
        const Bytes cut = Cut(full, length);
        const Bytes filled = ZeroFilledCut(full, length);
        const std::string at = "cut at " + std::to_string(length);
        hostile::ExpectSameListing(hostile::ReadAdfs(cut, 2), hostile::ReadAdfs(filled, 2), at);
        EXPECT_EQ(hostile::Parent(cut, 2), hostile::Parent(filled, 2)) << at;
        EXPECT_EQ(hostile::Walk(cut), hostile::Walk(filled)) << at;
        EXPECT_EQ(nelkor::ChooseFormat(*nelkor::BytesInMemory(cut)).Format->Name, length >= 0x205 ? "ADFS" : "DFS")
            << at;
    }
}

TEST(CutImages, AdfsRootAtTheLastByteOfEachField) {
    struct Case {
        std::size_t length;
        int entries;
        std::size_t titleLength;
        std::int32_t parent;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {0x205, 0, 0, 0},                      // the signature whole, slot 0 not begun
        {0x206, 1, 0, 0},                      // the first byte of slot 0
        {0x205 + 26 * 46, 46, 0, 0},           // slot 46 not begun
        {0x205 + 26 * 46 + 1, 47, 0, 0},       // its first byte
        {0x6D7, 47, 0, 0x0C},                  // one byte of the parent pointer
        {0x6D9, 47, 0, 0x0A0B0C},              // the whole pointer
        {0x6DA, 47, 1, 0x0A0B0C},              // the title's first character
        {RootEnd - 1, 47, 18, 0x0A0B0C},       // all but its last
        {RootEnd, 47, 19, 0x0A0B0C},           // the whole root
    };
    const Bytes full = FullRoot();
    for (const Case& c : cases) {
        const Bytes cut = Cut(full, c.length);
        const auto root = hostile::ReadAdfs(cut, 2);
        EXPECT_EQ(root.Entries.size(), std::size_t(c.entries)) << c.length;
        EXPECT_EQ(root.Title, std::string("ABCDEFGHIJKLMNOPQRS").substr(0, c.titleLength)) << c.length;
        EXPECT_EQ(hostile::Parent(cut, 2), c.parent) << c.length;
    }
}

TEST(CutImages, AdfsDirectoryAroundItsLastByte) {
    Bytes full = fixtures::AdfsImage("$", {{"Dir", "DR", 0, 0, 0x500, 7}}, 0xC00);
    std::vector<fixtures::AdfsSlot> slots(47, {"F", "R"});
    slots.back().StartSector = 0x12345;  // its last byte is the directory's slot byte 0x4C9
    fixtures::PutAdfsDirectory(full, 7, "Nineteen characters", 2, slots);
    struct Case {
        std::size_t length;
        std::uint32_t lastSector;
        std::size_t titleLength;
    };
    for (const Case c : {Case{0x700 + 0x4C9, 0x2345, 0}, Case{0x700 + 0x4CA, 0x12345, 0},
                         Case{0x700 + 0x4EB, 0x12345, 18}, Case{0x700 + 0x4EC, 0x12345, 19}}) {
        const auto directory = hostile::ReadAdfs(Cut(full, c.length), 7);
        ASSERT_EQ(directory.Entries.size(), 47u) << c.length;
        EXPECT_EQ(directory.Entries[46].StartSector, c.lastSector) << c.length;
        EXPECT_EQ(directory.Title.size(), c.titleLength) << c.length;
    }
    for (std::size_t length = 0x700; length <= 0x700 + 0x4EC + 4; ++length) {
        const std::string at = "cut at " + std::to_string(length);
        hostile::ExpectSameListing(hostile::ReadAdfs(Cut(full, length), 7),
                                   hostile::ReadAdfs(ZeroFilledCut(full, length), 7), at);
        EXPECT_EQ(hostile::Walk(Cut(full, length)), hostile::Walk(ZeroFilledCut(full, length))) << at;
    }
}

// Thirty-one files; the last one's start sector 3FF takes the catalogue's last byte.
Bytes FullDfs() {
    std::vector<fixtures::DfsFile> files;
    for (std::uint32_t j = 0; j < 31; ++j) files.push_back({"F" + std::to_string(j), 'A', j % 2 == 1, j, j, j, 2 + j});
    files.back().StartSector = 0x3FF;
    return fixtures::DfsImage("TWELVE CHARS", files, 0x204);
}

TEST(CutImages, DfsCatalogueAtEveryLengthReadsAsZeroFilled) {
    const Bytes full = FullDfs();
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const std::string at = "cut at " + std::to_string(length);
        hostile::ExpectSameListing(hostile::ReadDfs(Cut(full, length)), hostile::ReadDfs(ZeroFilledCut(full, length)), at);
        EXPECT_EQ(hostile::Walk(Cut(full, length)), hostile::Walk(ZeroFilledCut(full, length))) << at;
    }
    struct Case {
        std::size_t length;
        const char* title;
        int entries;
        std::uint32_t lastSector;
    };
    const Case cases[] = {
        {0, "", 0, 0},
        {8, "TWELVE C", 0, 0},         // the title's sector 0 part
        {0x104, "TWELVE CHARS", 0, 0},  // and its sector 1 part
        {0x105, "TWELVE CHARS", 0, 0},  // the entry count missing
        {0x106, "TWELVE CHARS", 31, 0},
        {0x1FF, "TWELVE CHARS", 31, 0x300},  // all but the sector's low byte
        {0x200, "TWELVE CHARS", 31, 0x3FF},
    };
    for (const Case& c : cases) {
        const auto catalogue = hostile::ReadDfs(Cut(full, c.length));
        EXPECT_EQ(catalogue.Title, c.title) << c.length;
        ASSERT_EQ(catalogue.Entries.size(), std::size_t(c.entries)) << c.length;
        if (c.entries > 0) {
            EXPECT_EQ(catalogue.Entries[30].StartSector, c.lastSector) << c.length;
        }
    }
}

// Saving a file whose data ends at byte end of images cut from end - 2 to
// end + 2: saved whole once its last byte is there, refused before, and the
// file already at the target is kept whole when refused.
TEST(CutImages, EntryAroundItsLastByte) {
    struct Case {
        const char* what;
        char diskType;
        std::uint32_t sector;
        std::uint32_t length;
    };
    const Case cases[] = {
        {"a DFS file", 'D', 3, 0x123},
        {"a one-byte DFS file", 'D', 3, 1},
        {"an empty DFS file", 'D', 3, 0},
        {"an ADFS file", 'A', 8, 0x2FF},
        {"a one-byte ADFS file", 'A', 8, 1},
        {"an empty ADFS file", 'A', 8, 0},
    };
    const fixtures::ScratchFolder folder;
    const std::string target = (folder / "saved").string();
    for (const Case& c : cases) {
        const std::size_t end = std::size_t{c.sector} * 256 + c.length;
        Bytes full = c.diskType == 'D' ? fixtures::DfsImage("", {{"FILE", '$', false, 0, 0, c.length, c.sector}}, end + 2)
                                       : fixtures::AdfsImage("$", {{"File", "R", 0, 0, c.length, c.sector}}, end + 2);
        for (std::size_t i = std::size_t{c.sector} * 256; i < full.size(); ++i) full[i] = static_cast<std::uint8_t>(i);
        for (std::size_t length = end - 2; length <= end + 2; ++length) {  // the catalogue stays whole
            const Bytes cut = Cut(full, length);
            const auto catalogue = c.diskType == 'D' ? hostile::ReadDfs(cut) : hostile::ReadAdfs(cut, 2);
            ASSERT_EQ(catalogue.Entries.size(), 1u) << c.what;
            fixtures::WriteFile(target, {'o', 'l', 'd'});
            const auto result = nelkor::SaveEntry(nelkor::Disk::FromBytes(cut), 0, catalogue.Entries[0], target);
            const std::string at = std::string(c.what) + ", cut at " + std::to_string(length);
            if (length < end) {
                EXPECT_EQ(fixtures::OutcomeOf(result), fixtures::FailedWith(0, nelkor::PastEndOfImageReason)) << at;
                EXPECT_EQ(fixtures::ReadFile(target), (Bytes{'o', 'l', 'd'})) << at;
            } else {
                EXPECT_TRUE(result.Ok()) << at << ": " << result.Reason();
                EXPECT_EQ(fixtures::ReadFile(target), Bytes(full.begin() + static_cast<std::ptrdiff_t>(end - c.length),
                                                             full.begin() + static_cast<std::ptrdiff_t>(end)))
                    << at;
            }
        }
    }
}

}  // namespace
