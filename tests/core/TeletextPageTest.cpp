#include "views/TeletextPage.h"

#include <gtest/gtest.h>

#include <vector>

#include "PictureChecks.h"
#include "ScreenMemory.h"

namespace {

using checks::AreaIs;
using fixtures::TeletextPage;
using nelkor::Colour;
using nelkor::PhysicalColour;
using nelkor::Picture;
using nelkor::RenderTeletext;

const Colour Black = PhysicalColour(0), Red = PhysicalColour(1), Green = PhysicalColour(2),
             Yellow = PhysicalColour(3), Blue = PhysicalColour(4), White = PhysicalColour(7);

constexpr int CellWidth = nelkor::TeletextCellWidth, CellHeight = nelkor::TeletextCellHeight;

// The alphanumeric block 0x7F fills the character's 5 × 7 dots: columns 1
// to 5 of 6 (pixels 3 to 15 of the cell's 16: half-dot 2 is under pixel 3)
// and lines 0 to 6 of 10 (rows 0 to 13 of 20).
constexpr std::uint8_t Block = 0x7F;

testing::AssertionResult CellIs(const Picture& picture, int column, int row, Colour colour) {
    return AreaIs(picture, column * CellWidth, row * CellHeight, column * CellWidth + CellWidth - 1,
                  row * CellHeight + CellHeight - 1, colour);
}

// A cell holding the block character: lit where the block is, background
// around it.
testing::AssertionResult BlockIn(const Picture& picture, int column, int row, Colour lit, Colour background) {
    const int left = column * CellWidth, top = row * CellHeight;
    if (auto result = AreaIs(picture, left + 3, top, left + 15, top + 13, lit); !result) return result;
    if (auto result = AreaIs(picture, left, top, left + 2, top + 19, background); !result) return result;
    return AreaIs(picture, left, top + 14, left + 15, top + 19, background);
}

Picture Render(const TeletextPage& page) { return RenderTeletext(page.Bytes()); }

TEST(TeletextPage, IsFortyByTwentyFiveCellsOfSixteenByTwenty) {
    const Picture picture = RenderTeletext(TeletextPage().Bytes());
    EXPECT_EQ(picture.Width, 640);
    EXPECT_EQ(picture.Height, 500);
    EXPECT_TRUE(AreaIs(picture, 0, 0, 639, 499, Black));
}

TEST(TeletextPage, CharacterSitsInItsCellAsFiveBySevenDots) {
    const Picture picture = Render(TeletextPage().Put(0, 0, {Block}).Put(24, 39, {Block}));
    EXPECT_TRUE(BlockIn(picture, 0, 0, White, Black));
    EXPECT_TRUE(BlockIn(picture, 39, 24, White, Black));
    EXPECT_TRUE(CellIs(picture, 1, 0, Black));
}

TEST(TeletextPage, EachMosaicCodeLightsItsOwnSextant) {
    // Sextant blocks in pixels of the cell: the left column is dots 0 to 2
    // (pixels 0 to 7), the right 3 to 5 (8 to 15); the rows are lines 0 to
    // 2, 3 to 6 and 7 to 9 (pixel rows 0 to 5, 6 to 13, 14 to 19).
    struct Case {
        std::uint8_t code;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {0x21, 0, 0, 7, 5},   {0x22, 8, 0, 15, 5},   {0x24, 0, 6, 7, 13},
        {0x28, 8, 6, 15, 13}, {0x30, 0, 14, 7, 19}, {0x60, 8, 14, 15, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(c.code));
        const Picture picture = Render(TeletextPage().Put(0, 0, {0x92, c.code}));
        const int left = CellWidth;
        EXPECT_TRUE(AreaIs(picture, left + c.left, c.top, left + c.right, c.bottom, Green));
        // Everything else in the cell is background.
        int lit = 0;
        for (int y = 0; y < CellHeight; ++y) {
            for (int x = 0; x < CellWidth; ++x) lit += picture.At(left + x, y) == Green;
        }
        EXPECT_EQ(lit, (c.right - c.left + 1) * (c.bottom - c.top + 1));
    }
}

TEST(TeletextPage, SeparatedBlocksLoseTheirLeftColumnAndBottomLine) {
    const Picture picture = Render(TeletextPage().Put(0, 0, {0x97, 0x9A, 0x7F, 0x99, 0x7F}));
    const int separated = 2 * CellWidth;
    // Lit: half-dots 2 to 5 and 8 to 11 (pixels 3 to 7, 11 to 15); lines
    // 0 to 1, 3 to 5 and 7 to 8 (pixel rows 0 to 3, 6 to 11, 14 to 17).
    for (const auto& [top, bottom] : {std::pair{0, 3}, std::pair{6, 11}, std::pair{14, 17}}) {
        EXPECT_TRUE(AreaIs(picture, separated + 3, top, separated + 7, bottom, White));
        EXPECT_TRUE(AreaIs(picture, separated + 11, top, separated + 15, bottom, White));
    }
    EXPECT_TRUE(AreaIs(picture, separated, 0, separated + 2, 19, Black));
    EXPECT_TRUE(AreaIs(picture, separated + 8, 0, separated + 10, 19, Black));
    for (const auto& [top, bottom] : {std::pair{4, 5}, std::pair{12, 13}, std::pair{18, 19}}) {
        EXPECT_TRUE(AreaIs(picture, separated, top, separated + 15, bottom, Black));
    }
    // 0x99 acts at its own cell: contiguous again.
    EXPECT_TRUE(CellIs(picture, 4, 0, White));
}

TEST(TeletextPage, ColourCodesActFromTheNextCellAndBackgroundsAtTheirOwn) {
    // white block, red (its cell blank), red block, new background (red from
    // its own cell on), yellow, yellow block on red, black background, block.
    const Picture picture = Render(TeletextPage().Put(3, 0, {Block, 0x81, Block, 0x9D, 0x83, Block, 0x9C, Block}));
    EXPECT_TRUE(BlockIn(picture, 0, 3, White, Black));
    EXPECT_TRUE(CellIs(picture, 1, 3, Black));
    EXPECT_TRUE(BlockIn(picture, 2, 3, Red, Black));
    EXPECT_TRUE(CellIs(picture, 3, 3, Red));
    EXPECT_TRUE(CellIs(picture, 4, 3, Red));
    EXPECT_TRUE(BlockIn(picture, 5, 3, Yellow, Red));
    EXPECT_TRUE(CellIs(picture, 6, 3, Black));
    EXPECT_TRUE(BlockIn(picture, 7, 3, Yellow, Black));
    // The next row starts afresh: white on black, alphanumeric.
    const Picture next = Render(TeletextPage().Put(3, 0, {0x91, 0x9D}).Put(4, 0, {Block}));
    EXPECT_TRUE(BlockIn(next, 0, 4, White, Black));
    EXPECT_TRUE(CellIs(next, 39, 3, Red));
    EXPECT_TRUE(CellIs(next, 39, 4, Black));
}

TEST(TeletextPage, DoubleHeightRowShowsTopHalvesAndTheRowBelowTheBottomHalves) {
    const Picture picture = Render(TeletextPage()
                                       .Put(5, 0, {Block, 0x8D, Block, 0x8C, Block})
                                       .Put(6, 0, {Block, 0x8D, Block})
                                       .Put(7, 0, {Block}));
    // Row 5: normal cells as they are; the double cell holds lines 0 to 4
    // of the block stretched twice: lit from top to bottom.
    EXPECT_TRUE(BlockIn(picture, 0, 5, White, Black));
    EXPECT_TRUE(AreaIs(picture, 2 * CellWidth + 3, 5 * CellHeight, 2 * CellWidth + 15, 5 * CellHeight + 19, White));
    EXPECT_TRUE(CellIs(picture, 3, 5, Black));  // 0x8C changes the height: a space
    EXPECT_TRUE(BlockIn(picture, 4, 5, White, Black));
    // Row 6, the bottom row: its normal cells are blank; its double cell
    // shows lines 5 to 9: lines 5 and 6 lit, stretched to 8 pixel rows.
    EXPECT_TRUE(CellIs(picture, 0, 6, Black));
    EXPECT_TRUE(AreaIs(picture, 2 * CellWidth + 3, 6 * CellHeight, 2 * CellWidth + 15, 6 * CellHeight + 7, White));
    EXPECT_TRUE(AreaIs(picture, 2 * CellWidth, 6 * CellHeight + 8, 2 * CellWidth + 15, 6 * CellHeight + 19, Black));
    // Row 7 is judged by its own codes again.
    EXPECT_TRUE(BlockIn(picture, 0, 7, White, Black));
}

TEST(TeletextPage, HeldGraphicsFillControlCellsWithTheLastMosaic) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> codes;
        int column;  // the cell looked at
        Colour shown;  // the whole cell
    };
    const Case cases[] = {
        {"hold: the hold cell itself", {0x97, 0x7F, 0x9E}, 2, White},
        {"a colour code shows the held mosaic in the colour before it", {0x97, 0x9E, 0x7F, 0x93}, 3, White},
        {"after the colour change", {0x97, 0x9E, 0x7F, 0x93, 0x99}, 4, Yellow},
        {"release shows it once more", {0x97, 0x9E, 0x7F, 0x9F}, 3, White},
        {"after release, spaces", {0x97, 0x9E, 0x7F, 0x9F, 0x93}, 4, Black},
        {"without hold, spaces", {0x97, 0x7F, 0x93}, 2, Black},
        {"a height change shows a space", {0x97, 0x9E, 0x7F, 0x8D}, 3, Black},
        {"an alphanumeric code before: a space", {0x97, 0x9E, 0x7F, 0x81, 0x93}, 4, Black},
        {"a capital in graphics keeps the held mosaic", {0x97, 0x9E, 0x7F, 0x41, 0x93}, 4, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(CellIs(Render(TeletextPage().Put(0, 0, c.codes)), c.column, 0, c.shown));
    }
}

TEST(TeletextPage, HeldMosaicKeepsTheFormItWasDrawnIn) {
    // Drawn separated, held through a change to contiguous.
    const Picture picture = Render(TeletextPage().Put(0, 0, {0x97, 0x9E, 0x9A, 0x7F, 0x99}));
    const int held = 4 * CellWidth;
    EXPECT_TRUE(AreaIs(picture, held, 0, held + 2, 19, Black));
    EXPECT_TRUE(AreaIs(picture, held + 3, 0, held + 7, 3, White));
}

TEST(TeletextPage, ConcealedCellsShowTheirBackground) {
    const Picture picture = Render(TeletextPage().Put(0, 0, {0x98, Block, 0x82, Block, Block}));
    EXPECT_TRUE(CellIs(picture, 1, 0, Black));
    EXPECT_TRUE(CellIs(picture, 2, 0, Black));
    EXPECT_TRUE(BlockIn(picture, 3, 0, Green, Black));
}

TEST(TeletextPage, FlashingCellsAreShownSteady) {
    const Picture picture = Render(TeletextPage().Put(0, 0, {0x88, Block, 0x89, Block}));
    EXPECT_TRUE(BlockIn(picture, 1, 0, White, Black));
    EXPECT_TRUE(BlockIn(picture, 3, 0, White, Black));
}

TEST(TeletextPage, TopBitIsIgnored) {
    std::vector<std::uint8_t> flipped = fixtures::TitlePage();
    for (std::uint8_t& byte : flipped) byte ^= 0x80;
    const Picture picture = RenderTeletext(fixtures::TitlePage());
    EXPECT_EQ(RenderTeletext(flipped).Rgb, picture.Rgb);
    EXPECT_NE(picture.Rgb, RenderTeletext(TeletextPage().Bytes()).Rgb);
}

TEST(TeletextPage, ShortPageIsBlankWhereItEndsAndLongPageIsCutAtOneThousandBytes) {
    std::vector<std::uint8_t> page(41, Block);
    const Picture shortPage = RenderTeletext(page);
    EXPECT_TRUE(BlockIn(shortPage, 0, 1, White, Black));
    EXPECT_TRUE(CellIs(shortPage, 1, 1, Black));
    std::vector<std::uint8_t> memory = TeletextPage().Bytes();
    memory.resize(1024, Block);  // the 24 bytes after the page are not shown
    EXPECT_EQ(RenderTeletext(memory).Rgb, RenderTeletext(TeletextPage().Bytes()).Rgb);
    EXPECT_EQ(RenderTeletext({}).Width, 640);
}

}  // namespace
