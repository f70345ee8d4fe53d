/*
 * Checks the two halves of a catalogue entry's life as text: ReadField, which takes a name out of
 * raw disk bytes, and ListLine and DetailLine, which print an entry in columns. The line formats
 * are checked first against written examples and then against snprintf over a grid of widths.
 * IsDirectory is checked on attribute strings alone.
 */
#include "model/Catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;
using nelkor::CatalogueEntry;

// Bit 7 is cleared before a byte is tested as an end mark, so 0x8D and 0x80 end the text just as
// 0x0D and 0x00 do. Spaces and other control codes are kept, and the width caps the text even when
// no end mark comes: eleven letters read at width 10 give ten.
TEST(ReadField, TakesMaskedBytesUpToCarriageReturnOrZero) {
    struct Case {
        std::size_t width;
        Bytes source;
        std::string text;
    };
    const Case cases[] = {
        {10, {0x41, 0x42, 0x0D, 0x43}, "AB"},
        {10, {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B}, "ABCDEFGHIJ"},
        {10, {0xD2, 0x45, 0x41, 0x44, 0xCD, 0x45, 0x0D}, "README"},
        {7, {0x50, 0x52, 0x4F, 0x47, 0x20, 0x20, 0x20}, "PROG   "},
        {10, {0x41, 0x00, 0x42, 0x0D}, "A"},
        {10, {0x41, 0x8D, 0x42}, "A"},
        {10, {0x0D, 0x41}, ""},
        {10, {0x00, 0x41}, ""},
        {10, {0x80, 0x41}, ""},
        {10, {0x8D, 0x41}, ""},
        {3, {0x01, 0x1F, 0xFF, 0x41}, "\x01\x1F\x7F"},
    };
    for (const Case& c : cases) EXPECT_EQ(nelkor::ReadField(c.source, c.width), c.text) << c.text;
}

TEST(ReadField, NeverReadsPastItsSource) {
    const Bytes two{0x41, 0x42};
    EXPECT_EQ(nelkor::ReadField(std::span(two), 10), "AB");
    EXPECT_EQ(nelkor::ReadField({}, 10), "");
}

// The column widths are minimums: a longer value pushes the rest of the line to the right and is
// never cut. The sector 0x12345 prints five digits in a four-digit field, and an entry with no
// name or attributes still gets its 14 columns of spaces.
TEST(TextForms, MatchThePrintfFormatsOfTheWorkedExamples) {
    struct Case {
        CatalogueEntry entry;
        std::string list;
        std::string detail;
    };
    const Case cases[] = {
        {{"$.GAME   ", "L", 0x3000, 0x3100, 0xA40, 7},
         "$.GAME       L",
         "$.GAME       L  00003000 00003100 000A40 0007"},
        {{"Games", "DLR", 0, 0, 0x500, 0x10},
         "Games      DLR",
         "Games      DLR  00000000 00000000 000500 0010"},
        {{"Loader", "WR", 0xFFFF3000, 0xFFFF3100, 0x1234, 0x12345},
         "Loader      WR",
         "Loader      WR  FFFF3000 FFFF3100 001234 12345"},
        {{"LongName10", "DLWR", 0, 0, 0x500, 0x2A},
         "LongName10 DLWR",
         "LongName10 DLWR  00000000 00000000 000500 002A"},
        {{"", "", 0, 0, 0, 0}, "              ", "                00000000 00000000 000000 0000"},
        {{"X", "R", 0, 0, 0x1000000, 0xFFFFFF}, "X            R", "X            R  00000000 00000000 1000000 FFFFFF"},
        {{"ABCDEFGHIJ", "EDLWR", 0xFFFFFFFF, 0, 0xFFFFFFFF, 0}, "ABCDEFGHIJ EDLWR",
         "ABCDEFGHIJ EDLWR  FFFFFFFF 00000000 FFFFFFFF 0000"},
        // A tree line carries the whole path in place of the name.
        {{"$.Library.Fonts", "WR", 0x1900, 0x8023, 0x200, 0xD}, "$.Library.Fonts  WR",
         "$.Library.Fonts  WR  00001900 00008023 000200 000D"},
        {{"Widest", "EDLWR", 0x89ABCDEF, 0x01234567, 0xFEDCBA9, 0xFFFFFFFF}, "Widest     EDLWR",
         "Widest     EDLWR  89ABCDEF 01234567 FEDCBA9 FFFFFFFF"},
        {{"\x01\x1F\x7F", "L", 0, 0, 1, 1}, "\x01\x1F\x7F          L",
         "\x01\x1F\x7F          L  00000000 00000000 000001 0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nelkor::ListLine(c.entry), c.list);
        EXPECT_EQ(nelkor::DetailLine(c.entry), c.detail);
    }
    // 14 columns of name and attributes, 2 spaces, then 8 + 1 + 8 + 1 + 6 + 1 + 4 for the numbers
    // make 45.
    EXPECT_EQ(nelkor::DetailLine(cases[0].entry).size(), 45u);
}

// Every width of each text and number field, from empty or one digit to past
// its least width, checked against the C library's own formatting.
TEST(TextForms, AgreeWithTheFormatsAtEveryWidth) {
    // The longest line asked for below is 55 characters, so the buffer holds it whole and the
    // length snprintf returns is also the number of characters written.
    const auto printed = [](const char* format, auto... values) {
        char text[128];
        const int length = std::snprintf(text, sizeof text, format, values...);
        return std::string(text, static_cast<std::size_t>(length));
    };
    const std::string letters = "EDLWR";
    for (std::size_t nameLength = 0; nameLength <= 12; ++nameLength) {
        for (std::size_t attributeCount = 0; attributeCount <= letters.size(); ++attributeCount) {
            // Eight digits need their own case because shifting a 32-bit value by 32 is undefined.
            // For three digits the pair tried is 0xFFF and 0x100.
            for (int digits = 1; digits <= 8; ++digits) {
                // The largest value of that many digits, and its lowest.
                const std::uint32_t top = digits == 8 ? 0xFFFFFFFF : (std::uint32_t{1} << (4 * digits)) - 1;
                for (const std::uint32_t value : {top, (top >> 4) + 1}) {
                    // The complement goes in the second number, so that two swapped address
                    // columns would show.
                    const CatalogueEntry entry{std::string(nameLength, 'N'), letters.substr(0, attributeCount),
                                               value, ~value, value, value};
                    const std::string context = entry.Name + "|" + entry.Attributes + "|" + std::to_string(value);
                    EXPECT_EQ(nelkor::ListLine(entry),
                              printed("%-10s %3s", entry.Name.c_str(), entry.Attributes.c_str()))
                        << context;
                    EXPECT_EQ(nelkor::DetailLine(entry),
                              printed("%-10s %3s  %08X %08X %06X %04X", entry.Name.c_str(), entry.Attributes.c_str(),
                                      entry.LoadAddress, entry.ExecAddress, entry.Length, entry.StartSector))
                        << context;
                }
            }
        }
    }
}

// A D further along does not count: "EDLR" is not a directory although it holds one.
TEST(IsDirectory, LooksAtTheFirstLetterOnly) {
    struct Case {
        const char* attributes;
        bool directory;
    };
    for (const Case& c : {Case{"DLR", true}, Case{"D", true}, Case{"EDLR", false}, Case{"LR", false},
                          Case{"L", false}, Case{"", false}}) {
        EXPECT_EQ(nelkor::IsDirectory({"N", c.attributes}), c.directory) << c.attributes;
    }
}

}  // namespace
