/*
 * Checks how bytes of screen memory become a 640-pixel-wide RGB picture. The tests start with the
 * smallest step, one pixel's logical colour taken from a byte, go on to the default palette that
 * turns it into a physical colour, and end with whole screens from RenderBitmapScreen. Expected
 * colours are physical numbers, turned into RGB by PhysicalColour and compared over inclusive
 * rectangles by AreaIs.
 */
#include "views/BitmapScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "PictureChecks.h"

namespace {

using checks::AreaIs;
using nelkor::LogicalColour;
using nelkor::PhysicalColour;
using nelkor::Picture;
using nelkor::RenderBitmapScreen;

// The bits of a pixel lie spread through the byte. With 4 colours, pixel p takes bit 7-p as its
// high bit and bit 3-p as its low bit: 0x12 has bits 4 and 1 set, so pixel 3 is 2 and pixel 2 is
// 1. With 16 colours the left pixel takes bits 7, 5, 3 and 1 and the right one bits 6, 4, 2 and 0,
// so 0x03 gives 1 and 1.
TEST(BitmapScreen, PixelsWithinAByteAsTheWorkedExamples) {
    struct Case {
        int colours;
        std::uint8_t byte;
        std::vector<int> logical;  // leftmost pixel first
    };
    const Case cases[] = {
        {2, 0x80, {1, 0, 0, 0, 0, 0, 0, 0}}, {2, 0x01, {0, 0, 0, 0, 0, 0, 0, 1}}, {2, 0xA5, {1, 0, 1, 0, 0, 1, 0, 1}},
        {4, 0xF0, {2, 2, 2, 2}},             {4, 0x0F, {1, 1, 1, 1}},             {4, 0x88, {3, 0, 0, 0}},
        {4, 0x12, {0, 0, 1, 2}},
        {16, 0xAA, {15, 0}},                 {16, 0x03, {1, 1}},                  {16, 0x80, {8, 0}},
        {16, 0xC0, {8, 8}},                  {16, 0x55, {0, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours, byte 0x" << std::hex << int(c.byte));
        std::vector<int> logical;
        for (int pixel = 0; pixel < static_cast<int>(c.logical.size()); ++pixel) {
            logical.push_back(LogicalColour(c.byte, pixel, c.colours));
        }
        EXPECT_EQ(logical, c.logical);
    }
}

TEST(BitmapScreen, DefaultPalettes) {
    EXPECT_EQ(nelkor::DefaultPhysicalColour(1, 2), 7);
    const std::vector<int> four{nelkor::DefaultPhysicalColour(0, 4), nelkor::DefaultPhysicalColour(1, 4),
                                nelkor::DefaultPhysicalColour(2, 4), nelkor::DefaultPhysicalColour(3, 4)};
    EXPECT_EQ(four, (std::vector<int>{0, 1, 3, 7}));
    // 8 to 15 flash between a colour and its complement; still, the first.
    EXPECT_EQ(nelkor::DefaultPhysicalColour(9, 16), 1);
    EXPECT_EQ(nelkor::DefaultPhysicalColour(14, 16), 6);
    EXPECT_EQ(nelkor::DefaultPhysicalColour(15, 16), 7);
}

TEST(BitmapScreen, BytePlacesAndPixelWidthsInEachMode) {
    // One byte set at offset (y >> 3) * B + (x / ppb) * 8 + (y & 7); the
    // pixel it lights is stretched to 640 across and doubled down.
    struct Case {
        int mode;
        int x, y;  // the mode's own pixel
        std::size_t offset;
        std::uint8_t byte;
        int width;  // of the pixel in the picture
        int physical;
    };
    const Case cases[] = {
        {0, 9, 10, 640 + 8 + 2, 0x40, 1, 7},
        {1, 5, 17, 2 * 640 + 8 + 1, 0x40, 2, 3},       // pixel 1 of its byte, logical 2
        {2, 3, 255, 31 * 640 + 8 + 7, 0x01, 4, 1},     // right pixel, logical 1
        {4, 319, 0, 39 * 8, 0x01, 2, 7},
        {5, 158, 8, 320 + 39 * 8, 0x22, 4, 7},         // pixel 2, logical 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MODE " << c.mode);
        std::vector<std::uint8_t> memory(nelkor::BitmapModeOf(c.mode).Bytes());
        memory[c.offset] = c.byte;
        const Picture picture = RenderBitmapScreen(memory, c.mode);
        ASSERT_EQ(picture.Width, 640);
        ASSERT_EQ(picture.Height, 512);
        const int left = c.x * c.width, top = c.y * 2;
        EXPECT_TRUE(AreaIs(picture, left, top, left + c.width - 1, top + 1, PhysicalColour(c.physical)));
        // Counting every pixel that is not black proves that nothing outside the expected
        // rectangle was lit, which AreaIs alone can't show.
        int lit = 0;
        for (std::size_t at = 0; at < picture.Rgb.size(); at += 3) lit += picture.Rgb[at] | picture.Rgb[at + 1] | picture.Rgb[at + 2] ? 1 : 0;
        EXPECT_EQ(lit, c.width * 2);
    }
}

TEST(BitmapScreen, ModesThreeAndSixHaveTwoBlankLinesUnderEachTextRow) {
    for (const int mode : {3, 6}) {
        SCOPED_TRACE(testing::Message() << "MODE " << mode);
        const std::vector<std::uint8_t> memory(nelkor::BitmapModeOf(mode).Bytes(), 0xFF);
        ASSERT_EQ(memory.size(), mode == 3 ? 16000u : 8000u);
        const Picture picture = RenderBitmapScreen(memory, mode);
        ASSERT_EQ(picture.Height, 500);
        // Eight lines doubled give 16 lit picture lines, then two blank lines doubled give 4 more,
        // so a row takes 20 and 25 rows take 500.
        for (int row = 0; row < 25; ++row) {
            EXPECT_TRUE(AreaIs(picture, 0, row * 20, 639, row * 20 + 15, PhysicalColour(7)));
            EXPECT_TRUE(AreaIs(picture, 0, row * 20 + 16, 639, row * 20 + 19, PhysicalColour(0)));
        }
    }
}

TEST(BitmapScreen, ShortMemoryShowsColourZeroWhereItEnds) {
    const std::vector<std::uint8_t> memory(640, 0xFF);  // MODE 1: the first character row only
    const Picture picture = RenderBitmapScreen(memory, 1);
    EXPECT_TRUE(AreaIs(picture, 0, 0, 639, 15, PhysicalColour(7)));
    EXPECT_TRUE(AreaIs(picture, 0, 16, 639, 511, PhysicalColour(0)));
    EXPECT_THROW(RenderBitmapScreen(memory, 7), std::invalid_argument);
}

}  // namespace
