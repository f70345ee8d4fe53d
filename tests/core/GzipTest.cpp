/*
 * Inflates gzip data built in memory and checks the bytes, the stored name and the number of
 * members, or the reason for a refusal. Good files are put together from whole members, and most
 * damaged ones are made from one good member by cutting it or changing a byte at a known offset.
 * Further tests hold the inflater to its size limit and check how gzip data is recognised from its
 * first bytes.
 */
#include "containers/Gzip.h"

#include <gtest/gtest.h>

#include "ContainerBuilder.h"
#include "RecognitionCases.h"
#include "containers/ContainerLimits.h"

namespace {

using fixtures::Bytes;

constexpr std::uint64_t MiB = 1024 * 1024;

Bytes Joined(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A member whose header carries every optional field: FEXTRA, FNAME,
// FCOMMENT and the header CRC.
Bytes MemberWithEveryField(const Bytes& data) {
    // The flags come to 0x1E. The fields must follow in the order extra, name, comment, CRC,
    // because a reader finds each one only by passing those before it.
    Bytes member{0x1F, 0x8B, 0x08, 0x02 | 0x04 | 0x08 | 0x10, 1, 2, 3, 4, 0, 0x03};
    fixtures::Put(member, member.size(), {3, 0, 'a', 'b', 'c'});
    fixtures::PutText(member, member.size(), "DISK.SSD");
    member.push_back(0);
    fixtures::PutText(member, member.size(), "a comment");
    member.push_back(0);
    // The header CRC is the low 16 bits of the CRC-32 of all header bytes before it, so it has to
    // be added last.
    fixtures::PutLittle(member, member.size(), fixtures::Crc32(member) & 0xFFFF, 2);
    const Bytes whole = fixtures::GzipMember(data);
    // A member without a name has a plain 10-byte header; the deflate data and trailer behind it
    // serve here unchanged.
    member.insert(member.end(), whole.begin() + 10, whole.end());
    return member;
}

TEST(InflateGzip, InflatesEveryMemberToTheEnd) {
    const Bytes disk = fixtures::WorkedDfsExample(204800);
    const Bytes second = fixtures::DfsImage("SECOND", {}, 0x400);
    struct Case {
        const char* what;
        Bytes file;
        Bytes bytes;
        std::string name;
        std::uint64_t members;
    };
    // The data of all members is joined into one run of bytes. The name is the first member's, and
    // a member without data still counts, so the fourth case has 2.
    const Case cases[] = {
        {"a disk image with its name", fixtures::GzipMember(disk, "GAME.SSD"), disk, "GAME.SSD", 1},
        {"no name kept", fixtures::GzipMember(disk), disk, "", 1},
        {"two members", Joined(fixtures::GzipMember(disk, "FIRST"), fixtures::GzipMember(second, "SECOND")),
         Joined(disk, second), "FIRST", 2},
        {"an empty member after one", Joined(fixtures::GzipMember(second), fixtures::GzipMember({})), second, "", 2},
        {"every header field", MemberWithEveryField(disk), disk, "DISK.SSD", 1},
    };
    for (const Case& c : cases) {
        const auto inflated = nelkor::InflateGzip(*nelkor::BytesInMemory(c.file));
        ASSERT_TRUE(inflated.Ok()) << c.what << ": " << inflated.Reason();
        EXPECT_EQ(fixtures::AllBytes(*inflated->Bytes), c.bytes) << c.what;
        EXPECT_EQ(inflated->StoredName, c.name) << c.what;
        EXPECT_EQ(inflated->Members, c.members) << c.what;
    }
}

TEST(InflateGzip, RefusesDamageWithItsReason) {
    const Bytes disk = fixtures::WorkedDfsExample(204800);
    const Bytes whole = fixtures::GzipMember(disk, "GAME.SSD");
    const auto cut = [&](std::size_t length) { return Bytes(whole.begin(), whole.begin() + length); };
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes bytes = whole;
        bytes[at] = value;
        return bytes;
    };
    // The trailer is the CRC-32 and then the length, four bytes each, lowest first. 204,800 is
    // 0x32000, so adding 1 to the lowest byte of the length records 204,801.
    const std::size_t trailerAt = whole.size() - 8;
    Bytes damagedData = whole;
    // Ten bytes of header, the eight letters of GAME.SSD and their closing zero put the deflate
    // data at 19. The low three bits of 0xFF are the last-block bit and the type.
    damagedData[19] = 0xFF;  // the first block's header: no block type 3
    Bytes badHeaderCrc = MemberWithEveryField(disk);
    // Ten bytes of header and five of the extra field put the name at 15, so 16 is its second
    // letter. The name can still be read; only the header CRC tells.
    badHeaderCrc[16] ^= 1;  // a letter of the name
    struct Case {
        const char* what;
        Bytes file;
        std::string reason;
    };
    const Case cases[] = {
        {"an empty file", {}, "gzip member 1 is cut short inside its header"},
        {"cut inside the name", cut(14), "gzip member 1 is cut short inside its header"},
        {"cut inside the deflate data", cut(whole.size() / 2), "the file ends inside its deflate data"},
        {"cut inside the trailer", cut(whole.size() - 3), "the file ends before its CRC and length"},
        {"the CRC changed", changed(trailerAt, static_cast<std::uint8_t>(whole[trailerAt] ^ 1)),
         "the CRC-32 of gzip member 1 does not match its data"},
        {"the length changed", changed(trailerAt + 4, static_cast<std::uint8_t>(whole[trailerAt + 4] + 1)),
         "the length of gzip member 1 does not match its data (it records 204,801 bytes, its data is 204,800 bytes)"},
        {"trailing garbage", Joined(whole, {'J', 'U', 'N', 'K'}),
         "gzip member 1 is followed by 4 bytes that are not a gzip member"},
        {"a member cut short after a whole one", Joined(whole, cut(whole.size() - 1)),
         "gzip member 2 is cut short"},
        {"another method", changed(2, 7), "gzip member 1 is compressed with method 7, not deflate (8)"},
        {"reserved flags", changed(3, 0x28), "gzip member 1 sets reserved header flags (0x20)"},
        {"damaged deflate data", damagedData, "gzip member 1 is damaged: invalid block type"},
        {"a header CRC that does not match", badHeaderCrc, "the header CRC of gzip member 1 does not match"},
    };
    for (const Case& c : cases) {
        const auto inflated = nelkor::InflateGzip(*nelkor::BytesInMemory(c.file));
        ASSERT_FALSE(inflated.Ok()) << c.what;
        EXPECT_NE(inflated.Reason().find(c.reason), std::string::npos) << c.what << ": " << inflated.Reason();
    }
}

TEST(InflateGzip, ABombIsRefusedOnceItPassesTheLargestDisk) {
    // A file of about 1 MiB that would inflate to 1 GiB of zeros.
    const Bytes bomb = fixtures::GzipOfZeros(1024 * MiB);
    const fixtures::ReadCounter counter(nelkor::BytesInMemory(bomb));
    const auto inflated = nelkor::InflateGzip(counter);
    ASSERT_FALSE(inflated.Ok());
    EXPECT_EQ(inflated.Reason(),
              "the gzip data inflates to more than 536,870,912 bytes (512 MiB, the largest disk the machine can "
              "address); the rest was not inflated");
    // Half the stream makes 512 MiB: the rest was never read.
    EXPECT_LT(counter.Asked(), bomb.size() * 3 / 4);
    // Zeros pack evenly, so reaching the limit takes about half of the stream. Asking for less
    // would mean that the refusal did not come from inflating the data.
    EXPECT_GT(counter.Asked(), bomb.size() / 2);
}

// The bomb test stops before the end of its stream. This one stays below the limit and so shows
// that the fixture makes a whole member, with a CRC and length that match.
TEST(InflateGzip, TheBombFixtureInflatesToItsZeros) {
    const auto inflated = nelkor::InflateGzip(*nelkor::BytesInMemory(fixtures::GzipOfZeros(3 * MiB)));
    ASSERT_TRUE(inflated.Ok()) << inflated.Reason();
    EXPECT_EQ(fixtures::AllBytes(*inflated->Bytes), Bytes(3 * MiB, 0));
}

TEST(RecognizeGzip, ByMagicWhateverTheName) {
    // The three magic bytes are enough to count as gzip data, though nothing can be inflated from
    // them. Another method in the third byte is not gzip here, while InflateGzip names that method
    // in its refusal.
    ExpectRecognitions(nelkor::RecognizeGzip, {
        {"a gzipped disk", fixtures::GzipMember(fixtures::WorkedDfsExample(204800)), true,
         "gzip data holding 204,800 bytes"},
        {"only the magic", {0x1F, 0x8B, 0x08}, true, "gzip data, cut short (3 bytes)"},
        {"another method", {0x1F, 0x8B, 0x07, 0, 0, 0, 0, 0, 0, 0}, false, "not gzip data"},
        {"a DFS disk", fixtures::WorkedDfsExample(), false, "not gzip data: it does not begin with 1F 8B 08"},
        {"an empty file", {}, false, "not gzip data"},
    });
}

}  // namespace
