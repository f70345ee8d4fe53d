/*
 * Checks how an MMB, a container of disk images, is read and recognised. MmbFile builds the files,
 * which are then used whole, cut short or with one byte changed. ReadMmb turns them into slots and
 * damage notes, and RecognizeMmb gives a score out of six checks with a reason. The expected
 * positions rest on one layout: a block is an index of 0x2000 bytes followed by 511 slots of
 * 0x32000 bytes, and blocks follow each other directly. Damage by shortness and bytes that break
 * the format are kept apart: the first is still an MMB, the second is not.
 */
#include "containers/Mmb.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ContainerBuilder.h"

namespace {

using fixtures::Bytes;
using fixtures::MmbDisk;
using nelkor::MmbSlotStatus;

constexpr std::uint64_t Block = nelkor::MmbBlockSize;

// A slot's image begins with the disk's title in sector 0, its first 8 of 12 characters.
std::string TitleInSlot(const nelkor::MmbSlot& slot) {
    Bytes title(8);
    slot.Image->Read(0, title);
    // The title ends at the first zero byte, or after all eight characters when there is none.
    return std::string(title.begin(), std::find(title.begin(), title.end(), 0));
}

// Two blocks, every status in the first, a disk in the second.
std::vector<MmbDisk> EveryStatus() {
    // Slot 1 is UTILITIES in the index but UTILS on its own disk, so taking a title from the wrong
    // place shows. Slot 600 lies in the second block, as 600 - 511 = 89.
    return {
        {0, "GAMES", 0x00, fixtures::MmbSlotDisk("GAMES")},
        {1, "UTILITIES", 0x0F, fixtures::MmbSlotDisk("UTILS")},
        {2, "", 0xF0, {}},
        {3, "", 0xFF, {}},
        {600, "SECOND", 0x0F, fixtures::MmbSlotDisk("SECOND")},
    };
}

TEST(ReadMmb, ChainedBlocksAndEveryStatus) {
    const auto file = fixtures::MmbFile(2, EveryStatus());
    const auto mmb = nelkor::ReadMmb(file);
    ASSERT_TRUE(mmb.Ok()) << mmb.Reason();
    EXPECT_EQ(mmb->Blocks, 2u);
    EXPECT_EQ(mmb->BootSlots, (std::array<std::uint32_t, 4>{0, 1, 2, 3}));
    // This has to stop the test on failure, because the loop below indexes Slots by number, up to
    // 1021.
    ASSERT_EQ(mmb->Slots.size(), 1022u);
    EXPECT_TRUE(mmb->Damage.empty());
    struct Expected {
        std::uint32_t number;
        const char* title;
        MmbSlotStatus status;
        bool holdsDisk;
        std::uint64_t offset;
        const char* imageTitle;
    };
    // Slot numbers run on through the blocks while offsets restart after each index: slot 600 is
    // place 89 of block 1, so its image begins at Block + 0x2000 + 89 * 0x32000. Slots 510 and
    // 1021 are the last of their blocks and were given no entry, which must read as Unformatted.
    const Expected expected[] = {
        {0, "GAMES", MmbSlotStatus::ReadOnly, true, 0x2000, "GAMES"},
        {1, "UTILITIES", MmbSlotStatus::ReadWrite, true, 0x2000 + 0x32000, "UTILS"},
        {2, "", MmbSlotStatus::Unformatted, false, 0x2000 + 2 * 0x32000, ""},
        {3, "", MmbSlotStatus::Invalid, false, 0x98000, ""},
        {510, "", MmbSlotStatus::Unformatted, false, 0x2000 + 510 * 0x32000, ""},
        {600, "SECOND", MmbSlotStatus::ReadWrite, true, Block + 0x2000 + 89 * 0x32000, "SECOND"},
        {1021, "", MmbSlotStatus::Unformatted, false, 2 * Block - 0x32000, ""},
    };
    for (const Expected& e : expected) {
        const nelkor::MmbSlot& slot = mmb->Slots[e.number];
        EXPECT_EQ(slot.Number, e.number);
        EXPECT_EQ(slot.Title, e.title) << e.number;
        EXPECT_EQ(slot.Status, e.status) << e.number;
        EXPECT_EQ(slot.HoldsDisk(), e.holdsDisk) << e.number;
        EXPECT_EQ(slot.ImageOffset, e.offset) << e.number;
        EXPECT_EQ(slot.BytesHeld, nelkor::MmbSlotSize) << e.number;
        ASSERT_EQ(slot.Image->Size(), nelkor::MmbSlotSize) << e.number;
        // A slot without a disk still has an image of full size, so only its title is left
        // unchecked.
        if (e.holdsDisk) {
            EXPECT_EQ(TitleInSlot(slot), e.imageTitle) << e.number;
        }
    }
    const nelkor::Recognition recognition = nelkor::RecognizeMmb(*file);
    EXPECT_TRUE(recognition.Recognised()) << recognition.Reason;
    EXPECT_EQ(recognition.Reason, "an extended MMB of 2 blocks, 1,022 slots, 3 of them holding disks");
}

TEST(ReadMmb, ReadsOnlyTheIndexNeverTheDisks) {
    const auto file = std::make_shared<fixtures::ReadCounter>(fixtures::MmbFile(16, EveryStatus()));
    ASSERT_EQ(file->Size(), 16 * Block);
    const auto mmb = nelkor::ReadMmb(file);
    ASSERT_TRUE(mmb.Ok()) << mmb.Reason();
    EXPECT_EQ(mmb->Slots.size(), 16u * 511);
    // Sixteen indexes of 8,192 bytes make 131,072 bytes asked for. Reading even one byte of a
    // slot's image would break the equality.
    EXPECT_EQ(file->Asked(), 16u * nelkor::MmbIndexSize);
}

TEST(ReadMmb, AShortFileIsADamagedMmb) {
    // The exact length of one block, 104,660,992 bytes: the end of slot 510.
    const std::uint64_t plain = nelkor::MmbIndexSize + 511 * nelkor::MmbSlotSize;
    const std::vector<MmbDisk> fourDisks{
        {0, "A", 0x0F, fixtures::MmbSlotDisk("A")},
        {1, "B", 0x0F, fixtures::MmbSlotDisk("B")},
        {3, "D", 0x00, fixtures::MmbSlotDisk("D")},
        {200, "LOST", 0x0F, {}},
        {201, "LOST TOO", 0x00, {}},
    };
    struct Case {
        const char* what;
        std::shared_ptr<fixtures::SparseBytes> file;
        std::string damage;
        std::uint32_t cutSlot;
        std::uint64_t held;
    };
    // The last argument of MmbFile is where the file ends. With 1,000 bytes after the start of
    // slot 3, that slot is held in part, and slots 200 and 201 begin past the end. Empty slots
    // past the end earn no note, so the count is 2 and not hundreds.
    const Case cases[] = {
        {"cut inside slot 3", fixtures::MmbFile(1, fourDisks, 0x2000 + 3 * 0x32000 + 1000),
         "slot 3 is cut short: the file holds 1,000 of its 204,800 bytes; "
         "2 slots that hold disks lie past the end of the file, from slot 200 on",
         3, 1000},
        {"cut after slot 199", fixtures::MmbFile(1, fourDisks, 0x2000 + 200 * 0x32000),
         "2 slots that hold disks lie past the end of the file, from slot 200 on", 199, nelkor::MmbSlotSize},
        {"a second block missing", fixtures::MmbFile(2, {{0, "A", 0x0F, fixtures::MmbSlotDisk("A")}}, plain),
         "the index of block 1 (disks 511 to 1,021) lies past the end of the file", 510, nelkor::MmbSlotSize},
        {"bytes after the last slot", fixtures::MmbFile(1, {{0, "A", 0x0F, fixtures::MmbSlotDisk("A")}}, plain + 7),
         "7 bytes follow the last slot", 510, nelkor::MmbSlotSize},
    };
    for (const Case& c : cases) {
        const auto mmb = nelkor::ReadMmb(c.file);
        ASSERT_TRUE(mmb.Ok()) << c.what << ": " << mmb.Reason();
        std::string damage;
        // Joined with "; " because the recognition's reason, checked below, lists the notes in the
        // same form.
        for (const std::string& note : mmb->Damage) damage += (damage.empty() ? "" : "; ") + note;
        EXPECT_EQ(damage, c.damage) << c.what;
        const nelkor::MmbSlot& cut = mmb->Slots[c.cutSlot];
        EXPECT_EQ(cut.BytesHeld, c.held) << c.what;
        // The run is the slot's whole size; what the file lacks reads as zero.
        Bytes last(2);
        // Read returns how many bytes the file really has there. Of slot 3, cut after 1,000 bytes,
        // the last two at 204,798 give 0.
        EXPECT_EQ(cut.Image->Read(nelkor::MmbSlotSize - 2, last), c.held == nelkor::MmbSlotSize ? 2u : 0u) << c.what;
        const nelkor::Recognition recognition = nelkor::RecognizeMmb(*c.file);
        EXPECT_TRUE(recognition.Recognised()) << c.what << ": " << recognition.Reason;
        // Damage costs no check: the file is still recognised and the notes follow in its reason.
        EXPECT_NE(recognition.Reason.find("; damaged: " + c.damage), std::string::npos) << recognition.Reason;
    }
}

TEST(ReadMmb, RefusesAFileShorterThanItsIndex) {
    // One byte short of an index, the point where ReadMmb gives up instead of reporting damage.
    const auto mmb = nelkor::ReadMmb(nelkor::BytesInMemory(Bytes(8191, 0)));
    ASSERT_FALSE(mmb.Ok());
    EXPECT_EQ(mmb.Reason(), "the file is 8,191 bytes, shorter than an MMB's index of 8,192 bytes");
}

// A plain MMB of two disks, with one byte changed.
std::shared_ptr<fixtures::SparseBytes> MmbWith(std::uint64_t at, std::uint8_t value) {
    auto file = fixtures::MmbFile(1, {{0, "GAMES", 0x00, fixtures::MmbSlotDisk("GAMES")},
                                      {5, "WORDS", 0x0F, fixtures::MmbSlotDisk("WORDS")}});
    Bytes index(nelkor::MmbIndexSize);
    file->Read(0, index);
    // Positions below 0x2000 lie in the index, which is written back whole. Later ones lie in a
    // slot's disk.
    if (at < index.size()) {
        index[at] = value;
        file->Put(0, index);
    } else {
        // Only the first of the three bytes changes; the other two go back as they were read.
        Bytes sector(3);
        file->Read(at, sector);
        sector[0] = value;
        file->Put(at, sector);
    }
    return file;
}

TEST(RecognizeMmb, LookAlikesDoNotScore) {
    // Sector 1 of slot 5's disk, at 0xFC100: past the index, five slots and one sector of 256
    // bytes.
    const std::uint64_t slot5Catalogue = 0x2000 + 5 * 0x32000 + 0x100;
    // Zeros come close to passing, since status 0x00 means a read-only disk and a zero header is a
    // plain one. Only slot 0's catalogue, with its 0 sectors, gives them away.
    const auto sparseZeros = [](std::uint64_t size) { return std::make_shared<fixtures::SparseBytes>(size); };
    struct Case {
        const char* what;
        nelkor::SharedBytes file;
        unsigned score;
        std::string reason;
    };
    // Index positions are 0x10 for the header plus 16 for each slot, so slot 7's status, byte 15
    // of its entry, is at 0x10 + 16 * 7 + 15 = 143. Header byte 6 is the high byte of drive 2's
    // boot slot: 2 * 256 plus the low byte 2 gives 514. Catalogue byte 7 is the low byte of the
    // sector count, so 0x21 turns 800 (0x320) into 801 (0x321). Each such change to a good file
    // must cost exactly one check, hence the scores of 5.
    const Case cases[] = {
        {"a plain 200 KiB DFS disk", nelkor::BytesInMemory(fixtures::WorkedDfsExample(204800)), 1,
         "not an MMB (1 of 6 checks pass): the file is 204,800 bytes, shorter than an MMB's index and one disk "
         "(212,992); its header's byte 8 is 0x4C"},
        {"a file shorter than an index", nelkor::BytesInMemory(Bytes(8000, 0)), 0,
         "not an MMB: the file is 8,000 bytes, shorter than an MMB's index and one disk (212,992)"},
        {"zeros of an index and one slot", sparseZeros(0x2000 + 0x32000), 5,
         "not an MMB (5 of 6 checks pass): slot 0 holds a disk, but its sector 1 is no DFS catalogue (0 sectors)"},
        {"zeros of a whole MMB", sparseZeros(Block), 5, "slot 0 holds a disk, but its sector 1 is no DFS catalogue"},
        {"an 800 KiB DFS disk with files",
         nelkor::BytesInMemory(fixtures::DfsImage("DISK", {{"GAME", '$', true, 0x1900, 0x8023, 0x4000, 2},
                                                           {"DATA", 'W', false, 0x3000, 0x3000, 0x200, 0x42}},
                                                  819200)),
         2, "slot 15's status byte is 0x02"},
        {"byte 8 neither plain nor chained", MmbWith(8, 0x41), 5, "its header's byte 8 is 0x41, not 0x00 or 0xA1 to 0xAF"},
        {"byte 8 beyond 15 blocks", MmbWith(8, 0xB0), 5, "its header's byte 8 is 0xB0"},
        {"a header byte after byte 8", MmbWith(12, 1), 5, "its header's byte 12 is 0x01, not 0x00"},
        {"a status byte among none", MmbWith(0x10 + 16 * 7 + 15, 0x12), 5, "slot 7's status byte is 0x12"},
        {"an entry's reserved byte", MmbWith(0x10 + 16 * 9 + 13, 0x20), 5, "slot 9's entry byte 13 is 0x20"},
        {"a title byte that cannot be printed", MmbWith(0x10 + 16 * 5 + 2, 0x8D), 5, "slot 5's title holds 0x8D"},
        {"a boot slot past the disks", MmbWith(6, 2), 5, "drive 2 boots slot 514, past its 511 slots"},
        {"a disk whose catalogue counts no files by eights", MmbWith(slot5Catalogue + 5, 0x0B), 5,
         "slot 5 holds a disk, but its sector 1 is no DFS catalogue (byte 5 is 0x0B)"},
        {"a disk of more than 800 sectors", MmbWith(slot5Catalogue + 7, 0x21), 5,
         "slot 5 holds a disk, but its sector 1 is no DFS catalogue (801 sectors)"},
    };
    for (const Case& c : cases) {
        const nelkor::Recognition recognition = nelkor::RecognizeMmb(*c.file);
        EXPECT_FALSE(recognition.Recognised()) << c.what;
        EXPECT_EQ(recognition.Score, c.score) << c.what << ": " << recognition.Reason;
        EXPECT_EQ(recognition.OutOf, 6u) << c.what;
        // Searched for anywhere in the reason, as several cases give only a part of it.
        EXPECT_NE(recognition.Reason.find(c.reason), std::string::npos) << c.what << ": " << recognition.Reason;
    }
    // And the same file unchanged passes every check.
    const nelkor::Recognition whole = nelkor::RecognizeMmb(*MmbWith(0, 0));
    EXPECT_TRUE(whole.Recognised()) << whole.Reason;
    EXPECT_EQ(whole.Reason, "an MMB of 511 slots, 2 of them holding disks");
}

}  // namespace
