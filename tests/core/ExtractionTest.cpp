/*
 * Saves one catalogue entry at a time from an image built in memory to a host file, and checks
 * that the target gets exactly the entry's bytes or that the save fails with a reason. Each test
 * writes an entry by hand, calls SaveEntry and reads the scratch folder back. An entry's data
 * starts at its sector times 256 and runs for its length, so the expected bytes are cut straight
 * from the image. A failure is compared as the host's error number, or 0 when the refusal is not
 * the host's, together with its words.
 */
#include "model/Extraction.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "FileSizeLimit.h"
#include "ImageBuilder.h"
#include "PseudoTerminal.h"
#include "SaveOutcome.h"
#include "SpecialFiles.h"

namespace {

using fixtures::Bytes;
using fixtures::FailedWith;
using fixtures::OutcomeOf;
using nelkor::CatalogueEntry;

nelkor::Disk DiskOf(const Bytes& bytes) { return nelkor::Disk::FromBytes(bytes); }

class SaveEntryTest : public ::testing::Test {
protected:
    fixtures::ScratchFolder folder;

    // Files in the scratch folder other than the ones named: leftovers.
    std::vector<std::string> OtherFiles(const std::vector<std::string>& expected) const {
        std::vector<std::string> others;
        // Order is unspecified here, so callers compare the result with an empty list. A name that
        // is expected but missing is not reported; reading that file shows it.
        for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = item.path().filename().string();
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) others.push_back(name);
        }
        return others;
    }
};

TEST_F(SaveEntryTest, WorkedExampleWritesExactlyTheEntrysBytes) {
    const Bytes bytes = fixtures::WorkedDfsExample(140613);
    const auto image = DiskOf(bytes);
    // The data starts at 0x102 * 256 = 0x10200 and is 0x12345 = 74,565 bytes long, so it ends at
    // 0x22545 = 140,613, exactly the size of the image.
    const CatalogueEntry loader{"$.LOADER ", "L", 0xFF1900, 0xFF8023, 0x12345, 0x102};
    ASSERT_TRUE(nelkor::SaveEntry(image, 0, loader, (folder / "LOADER").string()).Ok());
    const Bytes written = fixtures::ReadFile(folder / "LOADER");
    ASSERT_EQ(written.size(), 74565u);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.begin() + 0x10200));
    EXPECT_EQ(OtherFiles({"LOADER"}), std::vector<std::string>{});
}

TEST_F(SaveEntryTest, BytesArriveUnchanged) {
    Bytes bytes(0x400, 0);
    const Bytes awkward{0x00, 0x0A, 0x0D, 0x1A, 0x0D, 0x0A, 0x80, 0xFF, 0x8D, 0x00};
    fixtures::Put(bytes, 0x300, awkward);
    const auto image = DiskOf(bytes);
    // The flags of the entry play no part: a locked file and a directory save alike.
    for (const char* attributes : {"", "L", "DLR"}) {
        // Sector 3 is offset 0x300, where the ten bytes were put. A write in text mode could alter
        // their line ends, and a C string would stop at the first zero.
        ASSERT_TRUE(nelkor::SaveEntry(image, 0, {"F", attributes, 0, 0, 10, 3}, (folder / "f").string()).Ok());
        EXPECT_EQ(fixtures::ReadFile(folder / "f"), awkward) << attributes;
    }
}

TEST_F(SaveEntryTest, LengthsAndTheLastByteOfTheImage) {
    Bytes bytes(0x500);
    // Mixing in the sector number makes data from a wrong sector show: the first byte of sector 1
    // is 1, of sector 2 it is 2.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
    const auto image = DiskOf(bytes);
    struct Case {
        std::uint32_t sector, length;
    };
    // The image has five sectors. 300 bytes from sector 1 stop inside sector 2; 256 from sector 4
    // and 0x300 from sector 2 both end on the last byte, at 0x500. Sector 5 begins at the very end
    // and is accepted because it asks for nothing.
    for (const Case c : {Case{1, 0}, Case{1, 300}, Case{4, 256}, Case{2, 0x300}, Case{5, 0}}) {
        const auto path = folder / "out";
        ASSERT_TRUE(nelkor::SaveEntry(image, 0, {"F", "", 0, 0, c.length, c.sector}, path.string()).Ok()) << c.sector;
        const Bytes written = fixtures::ReadFile(path);
        ASSERT_EQ(written.size(), c.length);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.begin() + c.sector * 256));
    }
}

TEST_F(SaveEntryTest, ReplacesALongerFileWhole) {
    fixtures::WriteFile(folder / "old", Bytes(5000, 0xEE));
    const auto image = DiskOf(Bytes(0x200, 0x11));
    ASSERT_TRUE(nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 3, 1}, (folder / "old").string()).Ok());
    EXPECT_EQ(fixtures::ReadFile(folder / "old"), (Bytes{0x11, 0x11, 0x11}));
    // A length of 0 must still empty the file, not leave the three bytes there.
    ASSERT_TRUE(nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 0, 1}, (folder / "old").string()).Ok());
    EXPECT_EQ(fixtures::ReadFile(folder / "old"), Bytes{});
}

TEST_F(SaveEntryTest, PastTheEndIsRefusedAndTouchesNothing) {
    const auto image = DiskOf(Bytes(0x300, 0x22));
    fixtures::WriteFile(folder / "kept", Bytes{1, 2, 3});
    struct Case {
        std::uint32_t sector, length;
    };
    // One byte past the end; a 24-bit sector; a 32-bit length whose sum would wrap 32 bits.
    for (const Case c : {Case{2, 0x101}, Case{3, 1}, Case{0xFFFFFF, 1}, Case{1, 0xFFFFFFFF}, Case{0xFFFFFF, 0xFFFFFFFF}}) {
        // Sector 1 with 0xFFFFFFFF bytes ends at 0x1000000FF; in 32 bits that would come to 0xFF
        // and seem to lie inside the image.
        for (const char* name : {"kept", "new"}) {
            const auto result = nelkor::SaveEntry(image, 0, {"F", "", 0, 0, c.length, c.sector}, (folder / name).string());
            EXPECT_EQ(OutcomeOf(result), FailedWith(0, "the entry's data runs past the end of the disk image"));
        }
    }
    EXPECT_EQ(fixtures::ReadFile(folder / "kept"), (Bytes{1, 2, 3}));
    EXPECT_EQ(OtherFiles({"kept"}), std::vector<std::string>{});
}

TEST_F(SaveEntryTest, FailedWritesAreReportedAndLoseNothing) {
    const auto image = DiskOf(Bytes(0x10000, 0x33));
    // The data ends at 0x8100, inside the image, so the failures below come from the host.
    const CatalogueEntry entry{"F", "", 0, 0, 0x8000, 1};
    fixtures::WriteFile(folder / "regular", Bytes{9, 9});
    if (!coretest::MakeFifo(folder / "fifo")) GTEST_SKIP() << "this host has no FIFOs";
    struct Case {
        std::string path;
        int error;
        std::string reason;
    };
    const Case cases[] = {
        {(folder / "no-such-folder" / "f").string(), ENOENT, "No such file or directory"},
        {(folder / "regular" / "f").string(), ENOTDIR, "Not a directory"},
        {folder.Path().string(), EISDIR, "Is a directory"},
        {(folder / "fifo").string(), ENXIO, "No such device or address"},  // no reader: fails, never waits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeOf(nelkor::SaveEntry(image, 0, entry, c.path)), FailedWith(c.error, c.reason)) << c.path;
    }
    {
        // The limit stands in a block of its own, so that it is gone before the folder is read
        // back.
        const fixtures::FileSizeLimit full(0x1000);  // no room for the entry's 0x8000 bytes
        for (const char* name : {"regular", "new"}) {
            EXPECT_EQ(OutcomeOf(nelkor::SaveEntry(image, 0, entry, (folder / name).string())),
                      FailedWith(EFBIG, "File too large"))
                << name;
        }
    }
    EXPECT_EQ(fixtures::ReadFile(folder / "regular"), (Bytes{9, 9}));
    EXPECT_EQ(OtherFiles({"regular", "fifo"}), std::vector<std::string>{});
}

TEST_F(SaveEntryTest, ADeviceIsWrittenInPlaceAndStaysADevice) {
    if (const char* why = fixtures::PseudoTerminal::Unavailable()) GTEST_SKIP() << why;
    fixtures::PseudoTerminal terminal;
    const auto image = DiskOf(Bytes(0x200, 0x61));
    const auto saved = nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 20, 1}, terminal.Device().string());
    ASSERT_EQ(OutcomeOf(saved), fixtures::SaveOutcome{});
    EXPECT_EQ(terminal.Read(20), std::string(20, 'a'));
    // A save that renamed a finished file over the device would leave a regular file here.
    EXPECT_TRUE(std::filesystem::is_character_file(terminal.Device()));
}

TEST_F(SaveEntryTest, KeepRefusesAnExistingTargetAndLeavesIt) {
    const auto image = DiskOf(Bytes(0x200, 0x44));
    fixtures::WriteFile(folder / "there", Bytes{7});
    // Four bytes at sector 0 lie inside the image, so only the existing target can cause the
    // refusal.
    const auto kept = nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 4, 0}, (folder / "there").string(),
                                        nelkor::ExistingTarget::Keep);
    EXPECT_EQ(OutcomeOf(kept), FailedWith(EEXIST, "File exists"));
    EXPECT_EQ(fixtures::ReadFile(folder / "there"), Bytes{7});
    EXPECT_TRUE(nelkor::SaveEntry(image, 0, {"F", "", 0, 0, 4, 0}, (folder / "fresh").string(),
                                  nelkor::ExistingTarget::Keep)
                    .Ok());
    EXPECT_EQ(fixtures::ReadFile(folder / "fresh"), Bytes(4, 0x44));
    EXPECT_EQ(OtherFiles({"there", "fresh"}), std::vector<std::string>{});
}

}  // namespace
