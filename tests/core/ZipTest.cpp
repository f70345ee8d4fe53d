/*
 * Builds zip archives in memory, misstates chosen fields, and checks what the directory reader,
 * the member reader and the recognizer make of them. The listing and reading tests go the way a
 * caller does: ReadZipDirectory gives the members, then ReadZipMember reads one of them from the
 * same bytes. A fault in the directory's own structure fails the listing, while one in a member's
 * headers or data lets the listing succeed and shows only when that member is read. Refusals are
 * compared by their wording, so changing a message breaks these tests.
 */
#include "containers/ZipDirectory.h"
#include "containers/ZipMember.h"

#include <gtest/gtest.h>

#include "ContainerBuilder.h"
#include "RecognitionCases.h"
#include "containers/ContainerText.h"
#include "containers/Gzip.h"

namespace {

using fixtures::Bytes;
using fixtures::ZipPart;

// The sizes in the expected messages below, such as 204,799 and 204,801, follow from this length
// and must change with it.
Bytes Disk() { return fixtures::WorkedDfsExample(204800); }
Bytes Text() { return Bytes{'R', 'e', 'a', 'd', ' ', 'm', 'e', '\n'}; }

// A part with another method: its bytes kept as they are, its method 12.
ZipPart PartCompressedWith(std::uint16_t method) {
    // The data stays plain stored bytes and only the method number changes, so the refusal can
    // rest on that number alone. The size and CRC-32 remain those of the disk.
    ZipPart part = fixtures::StoredPart("PACKED.DSD", Disk());
    part.Method = method;
    return part;
}

ZipPart EncryptedPart() {
    ZipPart part = fixtures::DeflatedPart("SECRET.SSD", Disk());
    // Bit 0 of a zip entry's flags marks it as encrypted. The data is still ordinary deflate, so
    // nothing but the flag can cause the refusal.
    part.Flags = 0x0001;
    return part;
}

// A deflated part whose headers both give 100 bytes fewer than it inflates to.
ZipPart UnderstatedPart() {
    ZipPart part = fixtures::DeflatedPart("LIAR.SSD", Disk());
    // The data and its CRC-32 remain those of the whole disk, so the surplus 100 bytes come to
    // light only on inflating.
    part.Size -= 100;
    return part;
}

std::vector<ZipPart> CollectionParts() {
    return {
        fixtures::DeflatedPart("GAME.SSD", Disk()),
        fixtures::StoredPart("README.TXT", Text()),
        fixtures::StoredPart("DISK.ADF", fixtures::AdfsImage("Stored", {}, 0x1000)),
        PartCompressedWith(12),
        UnderstatedPart(),
        EncryptedPart(),
    };
}

// The member's bytes, or the reason it is refused.
std::string Outcome(const nelkor::SharedBytes& file, const nelkor::ZipMember& member, const Bytes& expected) {
    // A refusal returns before the expected bytes are looked at, so a caller who expects one can
    // pass empty bytes. A read that gives wrong content has a string of its own and cannot pass
    // for a good read.
    const auto bytes = nelkor::ReadZipMember(file, member);
    if (!bytes) return bytes.Reason();
    return fixtures::AllBytes(**bytes) == expected ? "read" : "read, other bytes";
}

TEST(ZipArchive, ListsAndReadsEveryMember) {
    const auto file = nelkor::BytesInMemory(fixtures::ZipArchive(CollectionParts()).File);
    const auto members = nelkor::ReadZipDirectory(*file);
    ASSERT_TRUE(members.Ok()) << members.Reason();
    // Each member's name, method and size, the bytes it was made of, and what reading it gives.
    struct Expected {
        const char* name;
        std::uint16_t method;
        std::uint64_t size;
        Bytes content;
        std::string outcome;
    };
    // Rows stand in the order of CollectionParts(), since members are matched by index. The last
    // three are listed with their full details like the others and are refused only when Outcome
    // reads them.
    const Expected expected[] = {
        {"GAME.SSD", 8, 204800, Disk(), "read"},
        {"README.TXT", 0, 8, Text(), "read"},
        {"DISK.ADF", 0, 0x1000, fixtures::AdfsImage("Stored", {}, 0x1000), "read"},
        {"PACKED.DSD", 12, 204800, Disk(), "'PACKED.DSD' is compressed with bzip2 (method 12), which is not read"},
        {"LIAR.SSD", 8, 204700, Disk(), "'LIAR.SSD' inflates to more than the 204,700 bytes its entry gives"},
        {"SECRET.SSD", 8, 204800, Disk(), "'SECRET.SSD' is encrypted, which is not read"},
    };
    // An ASSERT, because the loop below runs to the number of members and would index past the
    // table if there were more of them.
    ASSERT_EQ(members->size(), std::size(expected));
    for (std::size_t i = 0; i < members->size(); ++i) {
        const nelkor::ZipMember& member = (*members)[i];
        EXPECT_EQ(member.Name, expected[i].name);
        EXPECT_EQ(member.Method, expected[i].method) << member.Name;
        EXPECT_EQ(member.Size, expected[i].size) << member.Name;
        EXPECT_EQ(member.Crc, fixtures::Crc32(expected[i].content)) << member.Name;
        EXPECT_EQ(Outcome(file, member, expected[i].content), expected[i].outcome) << member.Name;
    }
}

TEST(ZipArchive, OtherMethodsAreNamed) {
    const std::pair<std::uint16_t, std::string> cases[] = {
        {1, "shrinking (method 1)"}, {6, "imploding (method 6)"}, {9, "deflate64 (method 9)"},
        {14, "LZMA (method 14)"},    {93, "zstd (method 93)"},    {95, "xz (method 95)"},
        {98, "PPMd (method 98)"},    {77, "an unknown method (method 77)"},
    };
    for (const auto& [method, named] : cases) {
        const auto file = nelkor::BytesInMemory(fixtures::ZipArchive({PartCompressedWith(method)}).File);
        const auto members = nelkor::ReadZipDirectory(*file);
        ASSERT_TRUE(members.Ok()) << members.Reason();
        EXPECT_EQ(Outcome(file, members->front(), {}),
                  "'PACKED.DSD' is compressed with " + named + ", which is not read");
    }
}

// Field offsets within a local header and a central directory header.
constexpr std::size_t LocalFlags = 6, LocalMethod = 8, LocalCrc = 14, LocalCompressed = 18, LocalSize = 22;
// The fixed part of a local header is 30 bytes, so this offset also serves as the header's length
// before name and extra field when the tests work out where data lies.
constexpr std::size_t LocalName = 30;
constexpr std::size_t CentralCompressed = 20, CentralSize = 24, CentralOffset = 42;

TEST(ZipMember, SizesThatLieAreRefusedWithoutReadingPastTheirClaim) {
    const Bytes disk = Disk();
    const ZipPart honest = fixtures::DeflatedPart("GAME.SSD", disk);
    // Changes the part before the archive is built, so both headers carry the same lie and only
    // the data can contradict it.
    const auto withBoth = [&](auto change) {
        ZipPart part = honest;
        change(part);
        return fixtures::ZipArchive({part});
    };
    // Builds the honest archive, then overwrites width bytes in one of its two headers so that
    // they disagree. The offset counts from the start of that header: a Local constant goes with
    // local set to true, a Central one with false.
    const auto patched = [&](std::size_t at, std::uint64_t value, int width, bool local) {
        fixtures::BuiltZip zip = fixtures::ZipArchive({honest});
        fixtures::PutLittle(zip.File, (local ? zip.LocalHeaderAt[0] : zip.CentralHeaderAt[0]) + at,
                            static_cast<std::uint32_t>(value), width);
        return zip;
    };
    const std::string name = "'GAME.SSD'";
    const std::uint64_t compressed = honest.CompressedSize;
    struct Case {
        const char* what;
        fixtures::BuiltZip zip;
        std::string reason;
    };
    // The name is 8 bytes long, so the data begins at byte 30 + 8 = 38. In the case that runs past
    // the file, the local header still gives the true compressed size, yet the overrun is the
    // reason expected, not the difference between the headers.
    const Case cases[] = {
        {"the local size differs", patched(LocalSize, 204801, 4, true),
         name + ": its local header gives 204,801 bytes, the central directory 204,800 bytes"},
        {"the local compressed size differs", patched(LocalCompressed, compressed + 1, 4, true),
         name + ": its local header gives " + nelkor::Grouped(compressed + 1) + " compressed bytes, the central directory " +
             nelkor::Grouped(compressed) + " compressed bytes"},
        {"the local CRC differs", patched(LocalCrc, honest.Crc ^ 1, 4, true), name + ": its local header gives the CRC-32"},
        {"the local method differs", patched(LocalMethod, 0, 2, true),
         name + ": its local header gives method 0, the central directory method 8"},
        {"the local name differs", patched(LocalName, 'F', 1, true), name + ": its local header gives it another name"},
        {"the local header is not there", patched(CentralOffset, 1, 4, false),
         name + ": no local header at byte 1, where the central directory says it begins"},
        {"the data runs past the file", patched(CentralCompressed, 1 << 20, 4, false),
         name + ": its 1,048,576 compressed bytes from byte 38 run past the end of the file"},
        {"it inflates to more than said", withBoth([](ZipPart& p) { p.Size -= 1; }),
         name + " inflates to more than the 204,799 bytes its entry gives"},
        {"it inflates to fewer than said", withBoth([](ZipPart& p) { p.Size += 1; }),
         name + " inflates to 204,800 bytes, fewer than the 204,801 its entry gives"},
        {"its CRC differs", withBoth([](ZipPart& p) { p.Crc ^= 0x80; }), name + ": the CRC-32 of its data is "},
        {"its compressed size is too small", withBoth([](ZipPart& p) { p.CompressedSize -= 10; }),
         name + ": its deflate data goes on past its "},
        {"its compressed size is too large", withBoth([](ZipPart& p) {
             // Three zero bytes are added along with the larger size, so the claimed range covers
             // bytes of this member and the deflate stream ends 3 bytes before the end of that
             // range.
             p.CompressedSize += 3;
             p.Data.resize(p.Data.size() + 3, 0);
         }),
         name + ": its deflate data ends after "},
    };
    for (const Case& c : cases) {
        // The directory is read through a counter of its own. Finding the end record takes reads
        // near the end of the file, which would spoil the measure of how far reading the member
        // went.
        const fixtures::ReadCounter counter(nelkor::BytesInMemory(c.zip.File));
        const auto members = nelkor::ReadZipDirectory(counter);
        ASSERT_TRUE(members.Ok()) << c.what << ": " << members.Reason();
        const nelkor::ZipMember& member = members->front();
        const auto file = std::make_shared<fixtures::ReadCounter>(nelkor::BytesInMemory(c.zip.File));
        const auto bytes = nelkor::ReadZipMember(file, member);
        ASSERT_FALSE(bytes.Ok()) << c.what;
        // Only the start is compared, because some reasons go on with computed values, such as a
        // CRC-32, that the table leaves out.
        EXPECT_EQ(bytes.Reason().substr(0, c.reason.size()), c.reason) << c.what << ": " << bytes.Reason();
        const std::uint64_t dataEnd = member.LocalHeaderOffset + LocalName + member.Name.size() + member.CompressedSize;
        // The bound means something only if the claimed end lies inside the file; the case that
        // claims 1,048,576 bytes is left out here. Where the compressed size is 10 too small, the
        // limit is the claimed end, not the real one.
        if (dataEnd <= c.zip.File.size()) {
            EXPECT_LE(file->Furthest(), dataEnd) << c.what;
        }
    }
}

TEST(ZipMember, StoredSizesThatLieAndDescriptors) {
    ZipPart stored = fixtures::StoredPart("DISK.ADF", Disk());
    stored.Size += 1;
    ZipPart described = fixtures::DeflatedPart("GAME.SSD", Disk());
    // Bit 3 says that the CRC-32 and sizes follow the data in a descriptor, so zeros in the local
    // header are then no disagreement with the central directory.
    described.Flags = 0x0008;
    const auto withDescriptor = [&](std::uint32_t size, bool signature) {
        ZipPart part = described;
        // Each write at the current end of Data lengthens it, so the order of these calls is the
        // order of the descriptor's fields: an optional signature, the CRC-32, the compressed
        // size, the size. CompressedSize is left alone, so the 16 or 12 bytes added lie after the
        // member's data and not within it.
        if (signature) fixtures::PutLittle(part.Data, part.Data.size(), 0x08074B50, 4);
        fixtures::PutLittle(part.Data, part.Data.size(), part.Crc, 4);
        fixtures::PutLittle(part.Data, part.Data.size(), static_cast<std::uint32_t>(described.CompressedSize), 4);
        fixtures::PutLittle(part.Data, part.Data.size(), size, 4);
        fixtures::BuiltZip zip = fixtures::ZipArchive({part});
        // As a streaming writer leaves it: the local header's CRC and sizes zero.
        fixtures::PutLittle(zip.File, zip.LocalHeaderAt[0] + LocalCrc, 0, 4);
        fixtures::PutLittle(zip.File, zip.LocalHeaderAt[0] + LocalCompressed, 0, 4);
        fixtures::PutLittle(zip.File, zip.LocalHeaderAt[0] + LocalSize, 0, 4);
        return zip.File;
    };
    struct Case {
        const char* what;
        Bytes zip;
        std::string outcome;
    };
    const Case cases[] = {
        {"stored with two sizes", fixtures::ZipArchive({stored}).File,
         "'DISK.ADF' is stored, yet its entry gives 204,800 bytes stored and 204,801 bytes in all"},
        {"a descriptor that agrees", withDescriptor(204800, true), "read"},
        {"a descriptor without its signature", withDescriptor(204800, false), "read"},
        {"a descriptor that disagrees", withDescriptor(204000, true),
         "'GAME.SSD': its data descriptor gives 204,000 bytes, the central directory 204,800 bytes"},
    };
    for (const Case& c : cases) {
        const auto file = nelkor::BytesInMemory(c.zip);
        const auto members = nelkor::ReadZipDirectory(*file);
        ASSERT_TRUE(members.Ok()) << c.what << ": " << members.Reason();
        EXPECT_EQ(Outcome(file, members->front(), Disk()), c.outcome) << c.what;
    }
}

TEST(ZipMember, AMemberThatWouldInflatePastTheLargestDiskIsNotInflated) {
    ZipPart bomb = fixtures::DeflatedPart("BOMB.SSD", Bytes(1 << 20, 0));
    // The data really inflates to 1 MiB; only the claim is 600 MiB, or 629,145,600 bytes. The
    // refusal therefore has to come from the claimed size.
    bomb.Size = 600 * 1024 * 1024;
    const fixtures::BuiltZip zip = fixtures::ZipArchive({bomb});
    const auto members = nelkor::ReadZipDirectory(*nelkor::BytesInMemory(zip.File));
    ASSERT_TRUE(members.Ok()) << members.Reason();
    const auto file = std::make_shared<fixtures::ReadCounter>(nelkor::BytesInMemory(zip.File));
    const auto bytes = nelkor::ReadZipMember(file, members->front());
    ASSERT_FALSE(bytes.Ok());
    EXPECT_EQ(bytes.Reason(),
              "'BOMB.SSD' would inflate to 629,145,600 bytes, more than 536,870,912 (512 MiB, the largest disk the "
              "machine can address); not inflated");
    // Nothing at all is read from the file, not even the local header: the directory entry is
    // enough to refuse. The directory was read from separate bytes, so its reads do not count
    // here.
    EXPECT_EQ(file->Asked(), 0u);
}

TEST(ZipArchive, Zip64RecordsGiveTheSameMembers) {
    std::vector<ZipPart> parts{fixtures::DeflatedPart("GAME.SSD", Disk()), fixtures::StoredPart("README.TXT", Text())};
    // Zip64 is asked for twice: this flag is for the part's own headers, and the true passed to
    // ZipArchive is for the records at the archive's end.
    for (ZipPart& part : parts) part.Zip64 = true;
    const auto file = nelkor::BytesInMemory(fixtures::ZipArchive(parts, true).File);
    const auto members = nelkor::ReadZipDirectory(*file);
    ASSERT_TRUE(members.Ok()) << members.Reason();
    ASSERT_EQ(members->size(), 2u);
    EXPECT_EQ((*members)[0].Size, 204800u);
    EXPECT_EQ((*members)[0].CompressedSize, parts[0].CompressedSize);
    // The second header begins where the first member ends: 30 fixed bytes, 8 of name, 20 of zip64
    // extra field (a 4-byte head and two 8-byte sizes), then the data.
    EXPECT_EQ((*members)[1].LocalHeaderOffset, parts[0].Data.size() + LocalName + 8 + 20);
    EXPECT_EQ(Outcome(file, (*members)[0], Disk()), "read");
    EXPECT_EQ(Outcome(file, (*members)[1], Text()), "read");
}

TEST(ZipArchive, DirectoriesThatCannotBeReadAreRefused) {
    const fixtures::BuiltZip one = fixtures::ZipArchive({fixtures::StoredPart("README.TXT", Text())});
    // Overwrites one field of the end record in a copy of the good archive. The offsets used are 4
    // for this part's number, 8 and 10 for the two member counts, and 16 for where the directory
    // begins.
    const auto withEnd = [&](std::size_t at, std::uint32_t value, int width) {
        Bytes bytes = one.File;
        fixtures::PutLittle(bytes, one.EndRecordAt + at, value, width);
        return bytes;
    };
    Bytes commented = one.File;
    // The comment holds an end record of its own that ends at the file's end, but points at no directory.
    const std::string_view comment("PK\x05\x06xxxxxxxxxxxxxxxx\x02\x00!!", 24);
    // The real record must give the comment's 24 bytes as its length, so that it too ends at the
    // file's end. The false record does so by its own count (22 bytes and a 2-byte comment) and
    // comes first in a search from the end, so a matching length is not enough to accept it.
    fixtures::PutLittle(commented, one.EndRecordAt + 20, static_cast<std::uint32_t>(comment.size()), 2);
    fixtures::PutText(commented, commented.size(), comment);
    fixtures::BuiltZip wide = fixtures::ZipArchive({fixtures::StoredPart("README.TXT", Text())}, true);
    // The locator is the 20 bytes before the end record and holds the offset at its byte 8, hence
    // 12 back. Writing the low 4 of the field's 8 bytes is enough for so small a file.
    fixtures::PutLittle(wide.File, wide.EndRecordAt - 12, 3, 4);  // the locator's offset of the zip64 record
    struct Case {
        const char* what;
        Bytes file;
        std::string outcome;
    };
    // The directory's 56 bytes are one entry: 46 fixed and 10 for README.TXT. Two entries would
    // need at least 92, which is how a count of 2 is known to be too large. The 65,557 bytes
    // searched are a 22-byte end record and the longest comment, 65,535.
    const Case cases[] = {
        {"a comment holding a signature", commented, "1 member"},
        {"bytes after the end record", [&] {
             Bytes bytes = one.File;
             fixtures::PutText(bytes, bytes.size(), "trailing");
             return bytes;
         }(), "1 member"},
        {"an empty archive", fixtures::ZipArchive({}).File, "0 members"},
        {"no end record", Bytes(one.File.begin(), one.File.end() - 4),
         "no zip end record (PK\\5\\6) within the file's last 65,557 bytes"},
        {"one part of several", withEnd(4, 1, 2),
         "the zip archive is split into several parts; only a whole archive is read"},
        {"a directory past its end record", withEnd(16, 1000, 4),
         "the central directory (56 bytes from byte 1,000) runs past its end record"},
        {"a count too large", [&] {
             // Both counts are raised together, so that they agree with each other and only the
             // directory's size contradicts them.
             Bytes bytes = withEnd(8, 2, 2);
             fixtures::PutLittle(bytes, one.EndRecordAt + 10, 2, 2);
             return bytes;
         }(), "the end record counts 2 members, more than its central directory of 56 bytes can hold"},
        {"a zip64 record not where its locator says", wide.File, "the zip64 end record is not where its locator says (byte 3)"},
    };
    for (const Case& c : cases) {
        const auto members = nelkor::ReadZipDirectory(*nelkor::BytesInMemory(c.file));
        // Success and refusal become one string, so a single table covers both; the singular
        // matters because the text is compared.
        const std::string outcome =
            members ? std::to_string(members->size()) + (members->size() == 1 ? " member" : " members")
                    : members.Reason();
        EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << c.what << ": " << outcome;
    }
}

// Reading a member undoes only the zip layer: what comes back is still gzip data, to be recognized
// and inflated in a second step.
TEST(ZipArchive, AMemberMayItselfBeGzipped) {
    const Bytes disk = Disk();
    const auto file = nelkor::BytesInMemory(
        fixtures::ZipArchive({fixtures::StoredPart("GAME.SSD.GZ", fixtures::GzipMember(disk, "GAME.SSD"))}).File);
    const auto members = nelkor::ReadZipDirectory(*file);
    ASSERT_TRUE(members.Ok()) << members.Reason();
    const auto member = nelkor::ReadZipMember(file, members->front());
    ASSERT_TRUE(member.Ok()) << member.Reason();
    ASSERT_TRUE(nelkor::RecognizeGzip(**member).Recognised());
    const auto inflated = nelkor::InflateGzip(**member);
    ASSERT_TRUE(inflated.Ok()) << inflated.Reason();
    EXPECT_EQ(fixtures::AllBytes(*inflated->Bytes), disk);
}

TEST(RecognizeZip, ByItsMarkAtByteZero) {
    // The mark PK\7\8 of a split archive, with a whole archive after it from byte 4. The answer
    // must follow from the first four bytes, although an end record is present further on.
    Bytes split{0x50, 0x4B, 0x07, 0x08};
    fixtures::Put(split, 4, fixtures::ZipArchive(CollectionParts()).File);
    // Being recognized does not mean being readable: the archive of 6 counts members that reading
    // refuses, and a local header with no end record is still taken for a zip archive, reported as
    // damaged.
    ExpectRecognitions(nelkor::RecognizeZip, {
        {"an archive of several", fixtures::ZipArchive(CollectionParts()).File, true, "a zip archive of 6 members"},
        {"one member", fixtures::ZipArchive({fixtures::StoredPart("A", Text())}).File, true, "a zip archive of 1 member"},
        {"an empty archive", fixtures::ZipArchive({}).File, true, "an empty zip archive"},
        {"a split archive's first part", split, true, "the first part of a zip archive split into several"},
        {"a local header and no end", {0x50, 0x4B, 0x03, 0x04, 0, 0}, true, "a zip archive, damaged: no zip end record"},
        {"a DFS disk", fixtures::WorkedDfsExample(), false, "not a zip archive: it does not begin with PK\\3\\4"},
        {"gzip data", fixtures::GzipMember(Text()), false, "not a zip archive"},
    });
}

}  // namespace
