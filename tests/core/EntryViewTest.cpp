/*
 * Checks how a view is chosen for a file's bytes, and what the views then show. ChooseView gets
 * the bytes, the load address and, where given, the catalogue length. A screen's address and
 * length decide first; after them come a BASIC program that reaches its end marker, then text,
 * then hex. For a program the choice also carries a dialect, and Said gives the reason in words.
 * The cases sit in tables, each with a label that names it when it fails.
 */
#include "views/EntryView.h"

#include <gtest/gtest.h>

#include <string_view>

#include "BasicProgram.h"
#include "ScreenMemory.h"
#include "ViewText.h"

namespace {

using fixtures::BasicLine;
using fixtures::BasicProgram;
using fixtures::Bytes;
using fixtures::Z80BasicLine;
using fixtures::Z80BasicProgram;
using nelkor::BasicDialect;
using nelkor::ViewKind;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The default address is not a screen's start, so tests that leave it out are decided by the bytes
// alone.
nelkor::ViewChoice Choose(const Bytes& bytes, std::uint32_t load = 0x1900) {
    return nelkor::ChooseView(*nelkor::BytesInMemory(bytes), load);
}

TEST(EntryView, AutoPicksBasicThenTextThenHex) {
    struct Case {
        const char* what;
        Bytes bytes;
        ViewKind kind;
    };
    Bytes cutProgram = fixtures::RealSizedBasicProgram();
    // One byte less and the program no longer reaches its end marker, which is enough to refuse it
    // as BASIC.
    cutProgram.resize(cutProgram.size() - 1);
    Bytes machineCode{0xA9, 0x00, 0x8D, 0x00, 0x70, 0xA2, 0xFF, 0x9A, 0x4C, 0x00, 0x19, 0x60};
    // A first byte of 0x0D does not settle it: text may open with a line end, and the last case's
    // line claims 0x40 bytes where 8 are held. Bytes after an end marker do no harm.
    const Case cases[] = {
        {"whole program", fixtures::RealSizedBasicProgram(), ViewKind::Basic},
        {"empty program", BasicProgram({}), ViewKind::Basic},
        {"program with bytes after its end", Bytes{0x0D, 0xFF, 0x00, 0x00}, ViewKind::Basic},
        {"Z80/x86 program", Z80BasicProgram({Z80BasicLine(10, {0xDB})}), ViewKind::Basic},
        {"program cut short", cutProgram, ViewKind::Hex},
        {"text with CR line ends", Of("Dear Sir,\rThank you.\r"), ViewKind::Text},
        {"text starting with a line end", Of("\rTitle\r"), ViewKind::Text},
        {"no bytes", {}, ViewKind::Text},
        {"machine code", machineCode, ViewKind::Hex},
        {"program line cut short in binary", Bytes{0x0D, 0x00, 0x0A, 0x40, 0xF1, 0x8D, 0xFF, 0x00}, ViewKind::Hex},
    };
    for (const Case& c : cases) EXPECT_EQ(Choose(c.bytes).Kind, c.kind) << c.what;
}

TEST(EntryView, EachKindShowsTheSameBytes) {
    // The line is 10 bytes long, as its fourth byte says, and the end marker 0D FF follows.
    const Bytes program = BasicProgram({BasicLine(10, {0xF1, " \"HI\""})});
    struct Case {
        ViewKind kind;
        std::string text;
    };
    // In the text view 0D and 0A each end a line on their own, so the line number's low byte and
    // the length byte, both 0A, show as two line ends. The hex view counts from the load address.
    const Case cases[] = {
        {ViewKind::Basic, "   10PRINT \"HI\"\n"},
        {ViewKind::Text, "\n|@\n\n|!q \"HI\"\n|!|?\n"},
        {ViewKind::Hex, "00001900  0D 00 0A 0A F1 20 22 48  49 22 0D FF              |..... \"HI\"..|\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixtures::ViewText(c.kind, program, 0x1900), c.text);
}

// The dialect comes from the line format that runs to its end marker, then
// from keywords that only BASIC V has; what fits several versions is shown
// in BASIC II and says so.
TEST(EntryView, TheDialectIsRecognisedWithItsReason) {
    struct Case {
        const char* what;
        Bytes bytes;
        BasicDialect dialect;
        std::string_view reasonHolds;
    };
    // A 13-byte Z80 line whose length byte is 0x0D reads as a 6502 line too.
    const Bytes both{0x0D, 0x00, 0x0A, 0x05, 0xF1, 0x0D, 0xFF, 0x41, 0x42, 0x43, 0x44, 0x45, 0x0D, 0x00, 0xFF, 0xFF};
    // In the last case the 6502 reading is a 5-byte line and then 0D FF; the Z80 reading is a
    // 13-byte line and then 00 FF FF. Both reach an end marker, and the 6502 one wins. Keywords
    // count only outside strings, and SAVE's byte is no proof of BASIC V since older versions use
    // it too.
    const Case cases[] = {
        {"BASIC II", BasicProgram({BasicLine(10, {0xF1, " \"HI\""})}), BasicDialect::Basic2, "II is the most common"},
        {"BASIC V by a two-byte keyword", BasicProgram({BasicLine(10, {0xC8, 0x95, " X<3"})}), BasicDialect::Basic5,
         "BASIC V's WHILE in line 10"},
        {"BASIC V by ENDCASE", BasicProgram({BasicLine(5, {}), BasicLine(20, {" ", 0xCB})}), BasicDialect::Basic5,
         "ENDCASE in line 20"},
        {"ENDCASE in a string is no keyword", BasicProgram({BasicLine(10, {0xF1, "\"", 0xCB, "\""})}),
         BasicDialect::Basic2, "no keyword of BASIC V"},
        {"SAVE, which BASIC V reads as ENDIF", BasicProgram({BasicLine(10, {0xCD, "\"X\""})}), BasicDialect::Basic2,
         "no keyword of BASIC V"},
        {"Z80/x86", Z80BasicProgram({Z80BasicLine(10, {0xDB})}), BasicDialect::Z80, "begin with their length"},
        {"both line formats", both, BasicDialect::Basic2, "fits the Z80/x86 line format too"},
    };
    for (const Case& c : cases) {
        const nelkor::ViewChoice choice = Choose(c.bytes);
        EXPECT_EQ(choice.Kind, ViewKind::Basic) << c.what;
        EXPECT_EQ(choice.Basic.Dialect, c.dialect) << c.what;
        // Only a fragment of the reason is looked for, so the wording around it can change without
        // breaking the test.
        EXPECT_NE(choice.Said().find(c.reasonHolds), std::string::npos) << c.what << ": " << choice.Said();
    }
}

// Screens are told by where they load and how long they are, so that a
// page of text or bytes that happen to read as a program are still drawn,
// and a program or a text that loads anywhere else is never drawn.
TEST(EntryView, AutoPicksPictureForScreensAndNeverForProgramsOrTexts) {
    // The load address is part of each case here, since the same bytes can be a picture at one
    // address and text at another.
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t load;
        ViewKind kind;
    };
    Bytes pageOfText = fixtures::TeletextPage().Put(0, 0, "HIGH SCORES").Put(2, 0, "1. ANNA   12400").Bytes();
    Bytes pageLikeAProgram = BasicProgram({BasicLine(10, {0xF1, " \"HI\""})});
    // Padded to the 1,000 bytes of a teletext page. The program's end marker stays in place, so
    // only address and length can make this a picture.
    pageLikeAProgram.resize(1000, ' ');
    Bytes programOfScreenSize = fixtures::RealSizedBasicProgram();
    // As long as a MODE 1 screen, but loaded at PAGE, so the length alone must not make it a
    // picture.
    programOfScreenSize.resize(0x5000);
    Bytes textOfScreenSize(0x2800, 'a');
    // Only the low 16 bits of the address count: 0xFFFF7C00 and 0xFF5800 are the screens at 0x7C00
    // and 0x5800. The MODE 1 and MODE 4 screens end exactly at 0x8000, as 0x3000 + 0x5000 and
    // 0x5800 + 0x2800 do; 0x6000 + 0x2001 runs one byte past it and stays text.
    const Case cases[] = {
        {"teletext page", fixtures::TitlePage(), 0x7C00, ViewKind::Picture},
        {"teletext page of text", pageOfText, 0xFFFF7C00, ViewKind::Picture},
        {"teletext page that reads as a program", pageLikeAProgram, 0x7C00, ViewKind::Picture},
        {"MODE 1 screen", Bytes(0x5000, 0xF0), 0x3000, ViewKind::Picture},
        {"MODE 4 screen", Bytes(0x2800, 0x00), 0xFF5800, ViewKind::Picture},
        {"program at PAGE", fixtures::RealSizedBasicProgram(), 0x1900, ViewKind::Basic},
        {"program of a screen's size at PAGE", programOfScreenSize, 0xFFFF0E00, ViewKind::Basic},
        {"page of text that loads at 0", pageOfText, 0, ViewKind::Text},
        {"text of a screen's size", textOfScreenSize, 0xFFFFFFFF, ViewKind::Text},
        {"text loading at a screen's start, longer than the screen", Bytes(0x2001, 'a'), 0x6000, ViewKind::Text},
    };
    for (const Case& c : cases) EXPECT_EQ(Choose(c.bytes, c.load).Kind, c.kind) << c.what;
    // Where a picture cannot be shown, a screen is shown in words.
    const nelkor::SharedBytes page = nelkor::BytesInMemory(pageOfText);
    // The same page at the same address was a picture in the table above; with pictures passed
    // over, the choice falls to its contents.
    EXPECT_EQ(nelkor::ChooseView(*page, 0x7C00, std::nullopt, nelkor::Pictures::Passed).Kind, ViewKind::Text);
    // An entry cut short by the image's end is told by its catalogue length.
    const nelkor::SharedBytes held = nelkor::BytesInMemory(Bytes(600, ' '));
    // 600 bytes are held, but the catalogue's 1,000 make it a whole page.
    const nelkor::ViewChoice cut = nelkor::ChooseView(*held, 0x7C00, 1000);
    EXPECT_EQ(cut.Kind, ViewKind::Picture);
    // The reason quotes the catalogue's length too, not the 600 bytes held.
    EXPECT_EQ(cut.Said(), "a MODE 7 picture (loads at &7C00, 1,000 bytes)");
    // With a catalogue length of 600 the same bytes fit no screen, and being all spaces they are
    // text.
    EXPECT_EQ(nelkor::ChooseView(*held, 0x7C00, 600).Kind, ViewKind::Text);
}

}  // namespace
