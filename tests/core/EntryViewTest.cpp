#include "views/EntryView.h"

#include <gtest/gtest.h>

#include <string_view>

#include "views/BasicListing.h"
#include "BasicProgram.h"
#include "views/HexView.h"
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
        const nelkor::EntryView view = nelkor::AutoView(c.bytes, 0x1900);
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

}  // namespace
