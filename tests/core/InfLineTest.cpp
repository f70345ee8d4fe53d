/*
 * Pins down the text line that travels beside an extracted file, from a catalogue entry to text
 * and back. The small conversions come first (CRC, access bits, address widening), since the
 * expected lines further down are built from their results. Formatting and reading are then each
 * checked against literal text, so an error made the same way in both cannot hide. Only after that
 * does a round trip feed the formatter's output to the reader and compare the record with the
 * file's bytes.
 */
#include "text/InfLine.h"

#include <gtest/gtest.h>

#include <string_view>

#include "text/Crc16.h"
#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;
using nelkor::InfRecord;

// The bytes of the text alone: a literal's terminating zero is left out, so lengths and CRCs cover
// just the visible characters.
Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The values 0x00 to 0xFF in order, so data with the high bit set and embedded zeros gets tested
// too.
Bytes EveryByte() {
    Bytes bytes(256);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

// 0x31C3 for "123456789" is the published check value of CRC-16/XMODEM. Empty data gives 0x0000
// because the register starts at zero and nothing is XORed in at the end.
TEST(Crc16Xmodem, KnownValues) {
    EXPECT_EQ(nelkor::Crc16Xmodem(Of("123456789")), 0x31C3);
    EXPECT_EQ(nelkor::Crc16Xmodem(Of("A")), 0x58E5);
    EXPECT_EQ(nelkor::Crc16Xmodem({}), 0x0000);
    EXPECT_EQ(nelkor::Crc16Xmodem(EveryByte()), 0x7E55);
}

TEST(InfLine, AccessAndAddressesOfEntries) {
    struct AccessCase {
        const char* attributes;
        std::uint8_t access;
    };
    // Each letter sets one bit: R 0x01, W 0x02, E 0x04, L 0x08. D sets none, so "DLR" is 0x08 |
    // 0x01 = 0x09 and "EDLWR" is 0x0F.
    for (const AccessCase c : {AccessCase{"", 0x00}, AccessCase{"L", 0x08}, AccessCase{"R", 0x01},
                               AccessCase{"WR", 0x03}, AccessCase{"LWR", 0x0B}, AccessCase{"E", 0x04},
                               AccessCase{"ER", 0x05}, AccessCase{"EDLWR", 0x0F}, AccessCase{"DLR", 0x09}}) {
        EXPECT_EQ(nelkor::InfAccess(c.attributes), c.access) << c.attributes;
    }
    struct AddressCase {
        std::uint32_t listed, written;
    };
    // An address whose bits 16 to 23 are all set gets 0xFF as its top byte too, so 0xFF1900 is
    // written as 0xFFFF1900. 0xFFFF lies just below that range and stays as it is.
    for (const AddressCase c : {AddressCase{0x1900, 0x1900}, AddressCase{0xFFFF, 0xFFFF},
                                AddressCase{0xFF0000, 0xFFFF0000}, AddressCase{0xFF1900, 0xFFFF1900},
                                AddressCase{0xFFFFFF, 0xFFFFFFFF}}) {
        EXPECT_EQ(nelkor::DfsInfAddress(c.listed), c.written) << std::hex << c.listed;
    }
}

// The entry's name without trailing spaces, its addresses by the format's
// rule, its attribute letters as ACCESS, the data's length and CRC.
TEST(InfLine, FormatsEveryField) {
    struct Case {
        nelkor::CatalogueEntry entry;
        nelkor::InfAddressRule addresses;
        Bytes data;
        const char* line;
    };
    // The first two cases differ only in the address rule, which alone decides between FFFF1900
    // and 00FF1900. A name with a space, quote, percent sign or control character is quoted and
    // those characters become % and two hex digits. A name of nothing but spaces trims to nothing
    // and is written as "", which keeps the addresses in the second and third fields.
    const Case cases[] = {
        {{"$.LOADER ", "L", 0xFF1900, 0xFF8023, 9, 2}, nelkor::DfsInfAddress, Of("123456789"),
         "$.LOADER FFFF1900 FFFF8023 00000009 08 CRC=31C3\n"},
        {{"$.LOADER", "L", 0xFF1900, 0xFF8023, 9, 2}, nelkor::StoredInfAddress, Of("123456789"),
         "$.LOADER 00FF1900 00FF8023 00000009 08 CRC=31C3\n"},
        {{"W.DATA", "", 0x3000, 0x3000, 0, 7}, nelkor::DfsInfAddress, {},
         "W.DATA 00003000 00003000 00000000 00 CRC=0000\n"},
        {{"Prog", "LWR", 0, 0xFFFFFFFF, 1, 9}, nelkor::StoredInfAddress, Of("A"),
         "Prog 00000000 FFFFFFFF 00000001 0B CRC=58E5\n"},
        {{"My File", "WR", 0x1900, 0x1900, 1, 9}, nelkor::StoredInfAddress, Of("A"),
         "\"My%20File\" 00001900 00001900 00000001 03 CRC=58E5\n"},
        {{"100%\"\x01\x7F", "", 0, 0, 0, 9}, nelkor::StoredInfAddress, {},
         "\"100%25%22%01%7F\" 00000000 00000000 00000000 00 CRC=0000\n"},
        {{"   ", "", 0, 0, 0, 9}, nelkor::StoredInfAddress, {}, "\"\" 00000000 00000000 00000000 00 CRC=0000\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(nelkor::FormatInfLine(c.entry, c.addresses, c.data), c.line) << c.entry.Name;
}

TEST(InfLine, ReadsThisFormAndTheOlderOnes) {
    struct Case {
        const char* line;
        InfRecord record;
    };
    // The digit count matters for addresses: six-digit FF1900 is widened to FFFF1900, while
    // eight-digit 00FF1900 is taken as written. Fields after the addresses may be absent, and
    // nullopt keeps "not given" apart from a given zero. Other KEY=value fields are skipped, so
    // CRC32= is not mistaken for CRC=. Escapes are decoded only inside quotes, which is why a bare
    // 100% keeps its percent sign, and reading stops at the first line end.
    const Case cases[] = {
        {"$.LOADER FFFF1900 FFFF8023 00000009 08 CRC=31C3\n", {"$.LOADER", 0xFFFF1900, 0xFFFF8023, 9, 0x08, 0x31C3}},
        {"$.LOADER FF1900 FF8023 L", {"$.LOADER", 0xFFFF1900, 0xFFFF8023, std::nullopt, 0x08, std::nullopt}},
        {"$.LOADER 00FF1900 00FF8023 00012345 L\r\n", {"$.LOADER", 0xFF1900, 0xFF8023, 0x12345, 0x08, std::nullopt}},
        {"W.DATA 003000 003000 000200", {"W.DATA", 0x3000, 0x3000, 0x200, 0x00, std::nullopt}},
        {"  NAME\t1900  8023 200 Locked crc=abcd", {"NAME", 0x1900, 0x8023, 0x200, 0x08, 0xABCD}},
        {"NAME 1900 8023 200 03 NEXT=$.OTHER CRC32=1234ABCD", {"NAME", 0x1900, 0x8023, 0x200, 0x03, std::nullopt}},
        {"\"My%20File\" 1900 1900 1 03 CRC=58E5", {"My File", 0x1900, 0x1900, 1, 0x03, 0x58E5}},
        {"\"My File\" 1900 1900", {"My File", 0x1900, 0x1900, std::nullopt, 0x00, std::nullopt}},
        {"100% 0 0", {"100%", 0, 0, std::nullopt, 0x00, std::nullopt}},
        {"\"\" 0 0 0 00 CRC=0000\nsecond line", {"", 0, 0, 0, 0x00, 0x0000}},
    };
    for (const Case& c : cases) {
        const nelkor::Result<InfRecord> record = nelkor::ReadInfLine(c.line);
        // ASSERT, not EXPECT: a refused line holds no record, so the test must end before the
        // dereference below.
        ASSERT_TRUE(record) << c.line << ": " << record.Reason();
        EXPECT_EQ(*record, c.record) << c.line;
    }
}

TEST(InfLine, RefusesLinesItCannotRead) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Nine digits overflow 32 bits, and a sign is refused although common number parsers accept
    // one. In "100 1FF" the length is already taken and three digits are too many for an access
    // byte; in "100 08 09" the access is taken as well, so 09 has no field left to fill.
    const Case cases[] = {
        {"", "the line is empty"},
        {"  \r\n", "the line is empty"},
        {"NAME", "the line has no load and execution addresses"},
        {"NAME 1900", "the line has no load and execution addresses"},
        {"NAME XYZ 1900", "the load address \"XYZ\" is not hexadecimal"},
        {"NAME 1900 123456789", "the execution address \"123456789\" is not hexadecimal"},
        {"NAME 1900 -1", "the execution address \"-1\" is not hexadecimal"},
        {"\"NAME 1900 1900", "the quoted name has no closing quote"},
        {"\"NAME\"1900 1900 1900", "the quoted name is not followed by a space"},
        {"\"A%2\" 1900 1900", "a % in the quoted name is not followed by two hexadecimal digits"},
        {"\"A%G1\" 1900 1900", "a % in the quoted name is not followed by two hexadecimal digits"},
        {"N 1 1 CRC=12345", "the CRC \"CRC=12345\" is not four hexadecimal digits"},
        {"N 1 1 CRC=", "the CRC \"CRC=\" is not four hexadecimal digits"},
        {"N 1 1 100 1FF", "the field \"1FF\" is not one of LENGTH, ACCESS, L or CRC="},
        {"N 1 1 100 08 09", "the field \"09\" is not one of LENGTH, ACCESS, L or CRC="},
        {"N 1 1 100 junk", "the field \"junk\" is not one of LENGTH, ACCESS, L or CRC="},
    };
    for (const Case& c : cases) {
        const nelkor::Result<InfRecord> record = nelkor::ReadInfLine(c.line);
        EXPECT_FALSE(record) << c.line;
        EXPECT_EQ(record.Reason(), c.why) << c.line;
    }
}

// A written line reads back as what was written, and checks its own file.
TEST(InfLine, RoundTripsAndChecksLengthAndCrc) {
    // Holds the characters 0x01 to 0x7F, among them the space, quote, percent sign and line ends
    // that would break an unescaped line. The last one is 0x7F, not a space, so trimming trailing
    // spaces cannot shorten the name.
    std::string awkward;
    for (int ch = 1; ch < 0x80; ++ch) awkward += static_cast<char>(ch);
    struct Case {
        nelkor::CatalogueEntry entry;
        Bytes data;
        std::uint8_t access;
    };
    const Case cases[] = {
        {{"$.LOADER", "L", 0xFFFF1900, 0xFFFF8023, 9, 2}, Of("123456789"), 0x08},
        {{"Games.Map", "ELWR", 0, 0, 256, 2}, EveryByte(), 0x0F},
        {{awkward, "", 0x12345678, 0x9ABCDEF0, 0, 2}, {}, 0x00},
        {{"with space", "WR", 0xFFFFFFFF, 0x1, 1, 2}, Of("x"), 0x03},
    };
    for (const Case& c : cases) {
        // The stored rule writes addresses unchanged, so the entry's own values can be expected
        // back; the DFS rule would alter some addresses.
        const std::string line = nelkor::FormatInfLine(c.entry, nelkor::StoredInfAddress, c.data);
        const nelkor::Result<InfRecord> record = nelkor::ReadInfLine(line);
        ASSERT_TRUE(record) << line << record.Reason();
        // Built from the entry and the data rather than from the line, with the access byte
        // spelled out in the case, so the reader is not checked against its own output.
        const InfRecord expected{c.entry.Name, c.entry.LoadAddress, c.entry.ExecAddress,
                                 static_cast<std::uint32_t>(c.data.size()), c.access, nelkor::Crc16Xmodem(c.data)};
        EXPECT_EQ(*record, expected) << line;
        EXPECT_TRUE(nelkor::MatchesInfRecord(*record, c.data)) << line;
    }

    // Correct for "123456789". Changing the last digit keeps the length at 9, so only the CRC is
    // reported; dropping it changes both, and the two reasons are joined with the length first.
    const InfRecord nine = *nelkor::ReadInfLine("N 0 0 00000009 00 CRC=31C3");
    EXPECT_EQ(nelkor::MatchesInfRecord(nine, Of("123456780")).Reason(),
              "the CRC is 31C3 in the .inf line, the file's is A0EA");
    EXPECT_EQ(nelkor::MatchesInfRecord(nine, Of("12345678")).Reason(),
              "the length is 00000009 in the .inf line, the file holds 00000008 bytes; "
              "the CRC is 31C3 in the .inf line, the file's is 9015");
    // With neither length nor CRC in the line there is nothing to compare, so whatever data is
    // given matches.
    const InfRecord older = *nelkor::ReadInfLine("N 0 0 L");
    EXPECT_TRUE(nelkor::MatchesInfRecord(older, Of("anything")));
}

}  // namespace
