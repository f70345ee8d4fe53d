/*
 * Checks how an ADFS directory is decoded from raw image bytes: which slots count as entries, how
 * names, flags and numbers are unpacked, and what a truncated image gives. The tests build an
 * image with the fixtures, often overwrite bytes at hand-worked offsets, and read it back through
 * the disk interface. Those offsets are tied to the on-disk layout: sectors are 256 bytes, so
 * sector 7 starts at 0x700, and slots of 26 bytes start at byte 5 of the directory.
 */
#include "formats/AdfsDirectory.h"

#include "model/Disk.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;
using nelkor::CatalogueEntry;

nelkor::Listing Read(const Bytes& bytes, std::uint32_t sector) {
    return nelkor::Disk::FromBytes(bytes).List(0, sector);
}

// value() throws when the listing carries no parent, so an absent pointer fails the test and can't
// pass for sector 0.
std::uint32_t Parent(const Bytes& bytes, std::uint32_t sector) { return Read(bytes, sector).Parent.value(); }

// A directory at sector 7 whose slot bytes are given raw.
Bytes DirectoryWithSlot(std::size_t slot, const Bytes& bytes) {
    Bytes image = fixtures::AdfsImage("$", {}, 0x1000);
    fixtures::PutAdfsDirectory(image, 7, "Raw", 2, {});
    // Slot 5, for example, lands at 0x700 + 5 + 130 = 0x787. Bytes not given keep what the empty
    // directory put there.
    fixtures::Put(image, 0x700 + 5 + 26 * slot, bytes);
    return image;
}

TEST(ReadAdfsDirectory, WorkedExample) {
    const nelkor::Listing listing = Read(fixtures::WorkedAdfsExample(7), 7);
    EXPECT_EQ(listing.Title, "Examples");
    const std::vector<CatalogueEntry> expected{
        {"HELLO", "WR", 0x1900, 0x801F, 0x12C, 0x0C},
        {"GAMES", "DLR", 0, 0, 0x500, 0x0E},
    };
    EXPECT_EQ(listing.Entries, expected);
    EXPECT_EQ(listing.Parent, 2u);
}

TEST(ReadAdfsDirectory, UnreadBytesChangeNothing) {
    Bytes noisy = fixtures::WorkedAdfsExample(7);
    // The offsets hug the fields that are read: 0x4CB is the first byte after slot 46, 0x4D5 the
    // last before the parent pointer, and 0x4EC the first after the title.
    for (std::size_t at : {0x000, 0x004, 0x4CB, 0x4D5, 0x4EC, 0x4FF}) noisy[0x700 + at] = 0xFF;
    noisy[0x700 + 5 + 25] = 0xFF;       // slot 0, byte 25
    noisy[0x700 + 5 + 26 + 25] = 0xFF;  // slot 1, byte 25
    const auto plain = Read(fixtures::WorkedAdfsExample(7), 7);
    const auto read = Read(noisy, 7);
    EXPECT_EQ(read.Title, plain.Title);
    EXPECT_EQ(read.Entries, plain.Entries);
    EXPECT_EQ(read.Parent, plain.Parent);
}

TEST(ReadAdfsDirectory, Slots) {
    struct Case {
        const char* what;
        Bytes slot;
        std::string name;
        std::string attributes;
    };
    // Bit 7 of name bytes 0 to 4 carries R, W, L, D and E in that order, while the attribute
    // string is written the other way round, as EDLWR. So 0xC1, 0xC2, 0x8D is 'A', 'B' and a
    // carriage return with R, W and L set.
    const Case cases[] = {
        {"byte 0 of 0x80 is used, R set", {0x80}, "", "R"},
        {"byte 0 of 0x0D is used", {0x0D}, "", ""},
        {"short name keeps flags after its carriage return", {0xC1, 0xC2, 0x8D}, "AB", "LWR"},
        {"ten characters and no carriage return",
         {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, "ABCDEFGHIJ", ""},
        {"bit 7 of bytes 5 to 9 is no flag",
         {'A', 'B', 'C', 'D', 'E', 'F' | 0x80, 'G' | 0x80, 'H' | 0x80, 'I' | 0x80, 'J' | 0x80}, "ABCDEFGHIJ", ""},
        {"E and D together", {'G', 'A', 'M', 'E' | 0x80, 'S' | 0x80, 0x0D}, "GAMES", "ED"},
        {"all five flags", {'A' | 0x80, 'B' | 0x80, 'C' | 0x80, 'D' | 0x80, 'E' | 0x80, 0x0D}, "ABCDE", "EDLWR"},
    };
    for (const Case& c : cases) {
        const auto catalogue = Read(DirectoryWithSlot(0, c.slot), 7);
        ASSERT_EQ(catalogue.Entries.size(), 1u) << c.what;
        EXPECT_EQ(catalogue.Entries[0].Name, c.name) << c.what;
        EXPECT_EQ(catalogue.Entries[0].Attributes, c.attributes) << c.what;
    }
    // Index 5 is the row with both E and D, so this depends on the order of the table. D alone
    // makes a directory, but not when E is set as well.
    EXPECT_FALSE(nelkor::IsDirectory(Read(DirectoryWithSlot(0, cases[5].slot), 7).Entries[0]));
}

TEST(ReadAdfsDirectory, NumbersAreLittleEndianAndTheSectorHas24Bits) {
    // Ten name bytes, then load address, execution address and length of four bytes each, then
    // three bytes of start sector. The last 0xFF is byte 25, which would show up as a fourth
    // sector byte if it were read.
    const Bytes slot{'N', 0x0D, 0, 0, 0, 0, 0, 0, 0, 0,
                     0x78, 0x56, 0x34, 0x12, 0xF0, 0xDE, 0xBC, 0x9A, 0xFF, 0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF, 0xFF};
    const auto entry = Read(DirectoryWithSlot(0, slot), 7).Entries[0];
    EXPECT_EQ(entry, (CatalogueEntry{"N", "", 0x12345678, 0x9ABCDEF0, 0xFFFFFFFF, 0xFFFFFF}));
}

TEST(ReadAdfsDirectory, EntryCountIsOneMoreThanTheLastUsedSlot) {
    EXPECT_EQ(Read(DirectoryWithSlot(0, {0}), 7).Entries.size(), 0u);
    EXPECT_EQ(Read(DirectoryWithSlot(0, {0}), 7).Title, "Raw");

    // Unused slots before a used one still appear, with empty names, so an entry's index stays
    // equal to its slot number.
    const auto gap = Read(DirectoryWithSlot(5, {'F', 0x0D}), 7);
    EXPECT_EQ(gap.Entries.size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gap.Entries[i].Name, "") << i;
    EXPECT_EQ(gap.Entries[5].Name, "F");

    Bytes full = fixtures::AdfsImage("$", {}, 0x1000);
    std::vector<fixtures::AdfsSlot> slots;
    for (int i = 0; i < 47; ++i) slots.push_back({"F" + std::to_string(i), "WR", 0, 0, 1, std::uint32_t(i)});
    fixtures::PutAdfsDirectory(full, 7, "Full", 2, slots);
    fixtures::Put(full, 0x700 + 0x4C9, {0x12});  // byte 24 of slot 46: top of its start sector
    // With all 47 slots in use no empty slot ends the list, so the reader has to stop by count.
    // Slot 46 starts at sector 46, or 0x2E, and the 0x12 put in its top byte makes that 0x12002E.
    const auto all = Read(full, 7);
    ASSERT_EQ(all.Entries.size(), 47u);
    EXPECT_EQ(all.Entries[46].Name, "F46");
    EXPECT_EQ(all.Entries[46].StartSector, 0x12002Eu);
}

TEST(ReadAdfsDirectory, TitleOfNineteenCharactersIgnoresTheNextByte) {
    Bytes image = fixtures::AdfsImage("ABCDEFGHIJKLMNOPQRS", {});
    image[0x200 + 0x4EC] = 'T';
    EXPECT_EQ(Read(image, 2).Title, "ABCDEFGHIJKLMNOPQRS");
    // The title starts at 0x4D9, and bit 7 of its characters is dropped, as it is in names.
    image[0x200 + 0x4D9] |= 0x80;
    EXPECT_EQ(Read(image, 2).Title, "ABCDEFGHIJKLMNOPQRS");
}

TEST(ReadAdfsDirectory, DirectoriesPastTheEndReadMissingBytesAsZero) {
    const Bytes worked = fixtures::WorkedAdfsExample(7);
    // Cut after the slots: parent pointer and title are missing.
    Bytes cut(worked.begin(), worked.begin() + 0x700 + 0x4D6);
    auto catalogue = Read(cut, 7);
    EXPECT_EQ(catalogue.Entries.size(), 2u);
    EXPECT_EQ(catalogue.Title, "");
    EXPECT_EQ(catalogue.Parent, 0u);
    // Cut inside slot 1's start sector.
    cut.resize(0x700 + 0x01F + 23);
    // The cut keeps bytes 0 to 22 of slot 1: the whole length but only the low byte of the start
    // sector, whose other two bytes then read as zero.
    catalogue = Read(cut, 7);
    EXPECT_EQ(catalogue.Entries[1].StartSector, 0x0Eu);
    EXPECT_EQ(catalogue.Entries[1].Length, 0x500u);
    // Wholly past the end, at the highest sector a disk can name.
    catalogue = Read(worked, 0xFFFFFF);
    EXPECT_EQ(catalogue.Entries.size(), 0u);
    EXPECT_EQ(catalogue.Title, "");
    EXPECT_EQ(catalogue.Parent, 0u);
}

TEST(ReadAdfsDirectory, ParentIsThePointerNotTheWayTaken) {
    Bytes image = fixtures::AdfsImage("$", {{"A", "DR", 0, 0, 0x500, 7}}, 0x2000);
    fixtures::PutAdfsDirectory(image, 7, "A", 2, {{"B", "DR", 0, 0, 0x500, 12}});
    // B is reached from sector 7 but names 0x123456 as its parent, and the reader reports that
    // number without checking it against the image.
    fixtures::PutAdfsDirectory(image, 12, "B", 0x123456, {});
    fixtures::PutAdfsDirectory(image, 17, "Self", 17, {});
    EXPECT_EQ(Parent(image, 12), 0x123456u);
    EXPECT_EQ(Parent(image, 17), 17u);
    EXPECT_EQ(Parent(image, 7), 2u);
}

}  // namespace
