/*
 * Compares the hex view's text with exact dumps, given a file's bytes and its load address. The
 * fixture's ViewText does the rendering, so the tests share no state and pin down spacing,
 * addresses and the text column alike.
 */
#include "views/HexView.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "ViewText.h"

namespace {

using fixtures::Bytes;

TEST(HexView, SixteenBytesALineFromTheLoadAddress) {
    Bytes counting(20);
    for (std::size_t i = 0; i < counting.size(); ++i) counting[i] = static_cast<std::uint8_t>(0x3C + i);
    struct Case {
        Bytes bytes;
        std::uint32_t load;
        const char* text;
    };
    // Addresses are 32 bits and wrap: 0xFFFFFFF8 + 16 gives 00000008. Bytes 0x20 to 0x7E show as
    // characters and the others here as dots; 0x7C shows as itself, though it looks like the
    // column's frame.
    const Case cases[] = {
        {{}, 0x1900, ""},
        {{0x41}, 0x1900, "00001900  41                                                |A|\n"},
        {{0x0D, 0x00, 0x0A, 0x0B, 0xF1, 0x20, 0x22, 0x48, 0x49, 0x22, 0x0D, 0xFF}, 0xFFFF1900,
         "FFFF1900  0D 00 0A 0B F1 20 22 48  49 22 0D FF              |..... \"HI\"..|\n"},
        {counting, 0x3000,
         "00003000  3C 3D 3E 3F 40 41 42 43  44 45 46 47 48 49 4A 4B  |<=>?@ABCDEFGHIJK|\n"
         "00003010  4C 4D 4E 4F                                       |LMNO|\n"},
        {counting, 0xFFFFFFF8,
         "FFFFFFF8  3C 3D 3E 3F 40 41 42 43  44 45 46 47 48 49 4A 4B  |<=>?@ABCDEFGHIJK|\n"
         "00000008  4C 4D 4E 4F                                       |LMNO|\n"},
        {{0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xA0, 0xFF, 0x7C}, 0,
         "00000000  1F 20 7E 7F 80 A0 FF 7C                           |. ~....||\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixtures::ViewText(nelkor::ViewKind::Hex, c.bytes, c.load), c.text) << c.text;
}

TEST(HexView, EveryLineHoldsSixteenBytesButTheLast) {
    // 0x1001 bytes make 0x100 full lines and one of a single byte, at 0x8000 + 0x1000 = 0x9000.
    const Bytes bytes(0x1001, 0xEA);
    const std::string text = fixtures::ViewText(nelkor::ViewKind::Hex, bytes, 0x8000);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0x101);
    EXPECT_NE(text.find("\n00008FF0  EA EA"), std::string::npos);
    EXPECT_NE(text.find("\n00009000  EA    "), std::string::npos);
}

}  // namespace
