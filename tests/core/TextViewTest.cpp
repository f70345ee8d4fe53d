/*
 * Checks how the text view turns bytes into lines with visible escapes, and how data is judged
 * printable or not from its opening bytes. Both tests are tables: the first compares the whole
 * rendered string, the second a yes or no.
 */
#include "views/TextView.h"
#include "views/EntryView.h"

#include <gtest/gtest.h>

#include <string_view>

#include "ImageBuilder.h"
#include "ViewText.h"

namespace {

using fixtures::Bytes;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(TextView, LineEndsAndVisibleForms) {
    struct Case {
        std::string_view bytes;
        const char* text;
    };
    using namespace std::string_view_literals;
    // CR LF is one line end but LF CR is two, and a last line without an end gains one. A control
    // byte shows as | and the character 0x40 above it (0x01 is |A). A set top bit puts |! before
    // the form of the other seven bits, so 0x8D is |!|M and ends no line.
    const Case cases[] = {
        {"", ""},
        {"A", "A\n"},
        {"A\rB\r", "A\nB\n"},
        {"A\nB", "A\nB\n"},
        {"A\r\nB\r\n", "A\nB\n"},
        {"A\n\rB", "A\n\nB\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"\r", "\n"},
        {"a\tb\x01\x1A\x1B\x1C\x1D\x1E\x1F\x7F"sv, "a|Ib|A|Z|[|\\|]|^|_|?\n"},
        {"\0\0x"sv, "|@|@x\n"},
        {"\xC1\x8D\xA0\xFF\xFC\x80\x8A"sv, "|!A|!|M|! |!|?|!|||!|@|!|J\n"},
        {"a|b||", "a||b||||\n"},
        {"PRINT \"HI\"\r", "PRINT \"HI\"\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixtures::ViewText(nelkor::ViewKind::Text, Of(c.bytes)), c.text) << c.text;
}

TEST(TextView, MostlyPrintableWantsNineInTen) {
    Bytes textThenCode(nelkor::PrintableSample, 'a');
    textThenCode.resize(3 * nelkor::PrintableSample, 0x00);
    // A fifth of the sample is zeros, so only 80% of it is printable and the answer is no,
    // although 14/15 of the whole is text.
    Bytes codeThenText(nelkor::PrintableSample / 5, 0x00);
    codeThenText.resize(3 * nelkor::PrintableSample, 'a');
    struct Case {
        Bytes bytes;
        bool printable;
    };
    const Case cases[] = {
        {{}, true},
        {Of("Hello\r\n\tWorld\n"), true},
        {Of("ABCDEFGHI\x01"), true},
        {Of("ABCDEFGH\x01\x02"), false},
        {Of("ABCDEFGH\x80\xFF"), false},
        {{0x00, 0x00, 0x00}, false},
        {{0xA9, 0x00, 0x8D, 0x00, 0x70, 0x60}, false},
        {textThenCode, true},  // told by its first MiB
        {codeThenText, false},
    };
    for (const Case& c : cases) EXPECT_EQ(nelkor::MostlyPrintable(*nelkor::BytesInMemory(c.bytes)), c.printable) << c.bytes.size();
}

}  // namespace
