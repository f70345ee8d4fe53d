#include "views/EntryView.h"

#include <gtest/gtest.h>

#include <string_view>

#include "views/BasicListing.h"
#include "BasicProgram.h"
#include "views/HexView.h"
#include "ScreenMemory.h"
#include "views/TextView.h"

namespace {

using fixtures::BasicLine;
using fixtures::BasicProgram;
using fixtures::Bytes;
using nelkor::ViewKind;

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(EntryView, AutoPicksBasicThenTextThenHex) {
    struct Case {
        const char* what;
        Bytes bytes;
        ViewKind kind;
    };
    Bytes cutProgram = fixtures::RealSizedBasicProgram();
    cutProgram.resize(cutProgram.size() - 1);
    Bytes machineCode{0xA9, 0x00, 0x8D, 0x00, 0x70, 0xA2, 0xFF, 0x9A, 0x4C, 0x00, 0x19, 0x60};
    const Case cases[] = {
        {"whole program", fixtures::RealSizedBasicProgram(), ViewKind::Basic},
        {"empty program", BasicProgram({}), ViewKind::Basic},
        {"program with bytes after its end", Bytes{0x0D, 0xFF, 0x00, 0x00}, ViewKind::Basic},
        {"program cut short", cutProgram, ViewKind::Hex},
        {"text with CR line ends", Of("Dear Sir,\rThank you.\r"), ViewKind::Text},
        {"text starting with a line end", Of("\rTitle\r"), ViewKind::Text},
        {"no bytes", {}, ViewKind::Text},
        {"machine code", machineCode, ViewKind::Hex},
        {"program line cut short in binary", Bytes{0x0D, 0x00, 0x0A, 0x40, 0xF1, 0x8D, 0xFF, 0x00}, ViewKind::Hex},
    };
    for (const Case& c : cases) {
        const nelkor::EntryView view = nelkor::AutoView(c.bytes, 0x1900, c.bytes.size());
        EXPECT_EQ(view.Kind, c.kind) << c.what;
        EXPECT_EQ(view.Text, nelkor::ViewAs(c.kind, c.bytes, 0x1900).Text) << c.what;
    }
}

TEST(EntryView, ViewAsGivesTheKindAskedFor) {
    const Bytes program = BasicProgram({BasicLine(10, {0xF1, " \"HI\""})});
    struct Case {
        ViewKind kind;
        std::string text;
    };
    const Case cases[] = {
        {ViewKind::Basic, "   10PRINT \"HI\"\n"},
        {ViewKind::Text, "\n|@\n\n|!q \"HI\"\n|!|?\n"},
        {ViewKind::Hex, "00001900  0D 00 0A 0A F1 20 22 48  49 22 0D FF              |..... \"HI\"..|\n"},
    };
    for (const Case& c : cases) {
        const nelkor::EntryView view = nelkor::ViewAs(c.kind, program, 0x1900);
        EXPECT_EQ(view.Kind, c.kind);
        EXPECT_EQ(view.Text, c.text);
    }
}

// Screens are told by where they load and how long they are, so that a
// page of text or bytes that happen to read as a program are still drawn,
// and a program or a text that loads anywhere else is never drawn.
TEST(EntryView, AutoPicksPictureForScreensAndNeverForProgramsOrTexts) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t load;
        ViewKind kind;
    };
    Bytes pageOfText = fixtures::TeletextPage().Put(0, 0, "HIGH SCORES").Put(2, 0, "1. ANNA   12400").Bytes();
    Bytes pageLikeAProgram = BasicProgram({BasicLine(10, {0xF1, " \"HI\""})});
    pageLikeAProgram.resize(1000, ' ');
    Bytes programOfScreenSize = fixtures::RealSizedBasicProgram();
    programOfScreenSize.resize(0x5000);
    Bytes textOfScreenSize(0x2800, 'a');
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
    for (const Case& c : cases) {
        EXPECT_EQ(nelkor::AutoView(c.bytes, c.load, c.bytes.size()).Kind, c.kind) << c.what;
    }
    // An entry cut short by the image's end is told by its catalogue length.
    const Bytes held(600, ' ');
    EXPECT_EQ(nelkor::AutoView(held, 0x7C00, 1000).Kind, ViewKind::Picture);
    EXPECT_EQ(nelkor::AutoView(held, 0x7C00, 600).Kind, ViewKind::Text);
}

}  // namespace
