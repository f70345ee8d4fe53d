/*
 * Checks the choice of a screen mode for a file, the drawing of its bytes in that mode, and the
 * saving of the picture as PNG. A mode comes either from load address and length, which may find
 * none, or from length alone, which always gives one. Drawing is compared with the teletext and
 * bitmap renderers called directly, and PNG files are read back through libpng, so the writer is
 * not checked against itself.
 */
#include "views/ScreenPicture.h"

#include <png.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ScreenMemory.h"
#include "views/BitmapScreen.h"
#include "views/PngFile.h"
#include "views/TeletextPage.h"

namespace {

using nelkor::Picture;
using nelkor::ScreenModeOf;

// A screen must start at a mode's address, be at least as long as its visible bytes and end by
// &8000: from &7C00 that allows 1,000 to 1,024 bytes. The high part of the address may be 0, &FF
// or &FFFF, and any other value, such as &FE, is refused.
TEST(ScreenPicture, ModeFromLoadAddressAndLength) {
    struct Case {
        std::uint32_t load;
        std::uint64_t length;
        std::optional<int> mode;
    };
    const Case cases[] = {
        {0x7C00, 1000, 7},       {0x7C00, 1024, 7},      {0xFFFF7C00, 1024, 7}, {0xFF7C00, 1000, 7},
        {0x6000, 8000, 6},       {0x6000, 0x2000, 6},    {0x5800, 0x2800, 5},   {0xFFFF5800, 0x2800, 5},
        {0x4000, 16000, 3},      {0x4000, 0x4000, 3},    {0x3000, 0x5000, 1},   {0xFF3000, 0x5000, 1},
        // Not a screen: short of the screen, past &8000, elsewhere.
        {0x7C00, 999, {}},       {0x7C00, 1025, {}},     {0x3000, 0x4FFF, {}},  {0x5800, 0x2000, {}},
        {0x1900, 1000, {}},      {0x0E00, 0x5000, {}},   {0x12347C00, 1000, {}}, {0x00FE7C00, 1000, {}},
        {0x7C01, 1000, {}},      {0, 0x5000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "load " << std::hex << c.load << ", length " << std::dec << c.length);
        const std::optional<nelkor::ScreenMode> found = ScreenModeOf(c.load, c.length);
        // Once both agree on having a mode, the expected one can be dereferenced below.
        ASSERT_EQ(found.has_value(), c.mode.has_value());
        if (found) {
            EXPECT_EQ(found->Mode, *c.mode);
        }
    }
    EXPECT_EQ(ScreenModeOf(0xFFFF7C00, 1000)->Reason, "loads at &7C00, 1,000 bytes");
}

TEST(ScreenPicture, ModeBySizeIsTheSmallestScreenThatHoldsTheBytes) {
    // Each pair of neighbours straddles a limit, the room from a mode's start to &8000: 1,024
    // bytes still fit mode 7 and 1,025 need mode 6. Mode 1 is the largest, so it also takes
    // whatever fits nowhere.
    const std::pair<std::uint64_t, int> cases[] = {{0, 7},     {1024, 7},  {1025, 6},  {8192, 6},  {8193, 5},
                                                   {10240, 5}, {10241, 3}, {16384, 3}, {16385, 1}, {1000000, 1}};
    for (const auto& [length, mode] : cases) EXPECT_EQ(nelkor::ScreenModeBySize(length).Mode, mode) << length;
}

TEST(ScreenPicture, SevenIsTeletextAndTheRestBitmaps) {
    const std::vector<std::uint8_t> page = fixtures::TitlePage();
    EXPECT_EQ(nelkor::RenderScreen(page, 7).Rgb, nelkor::RenderTeletext(page).Rgb);
    EXPECT_EQ(nelkor::RenderScreen(page, 4).Rgb, nelkor::RenderBitmapScreen(page, 4).Rgb);
}

// The picture libpng reads back from a PNG file.
Picture ReadPng(const std::vector<std::uint8_t>& file) {
    png_image image{};
    // libpng refuses the image unless the version is set before reading begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) throw std::runtime_error(image.message);
    // Set after the header is read, which fills in the file's own format; asking for RGB here
    // makes libpng convert to the three bytes a pixel that Picture holds.
    image.format = PNG_FORMAT_RGB;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means rows packed without padding, as in Rgb.
    if (!png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr)) throw std::runtime_error(image.message);
    return picture;
}

TEST(PngFile, ReadsBackAsThePicture) {
    for (const Picture& picture : {nelkor::RenderTeletext(fixtures::TitlePage()), [] {
             Picture odd(3, 2);  // every byte different, rows not a multiple of four bytes
             // The 18 bytes run from 1 to 17 * 13 + 1 = 222, so none wraps round to repeat
             // another.
             for (std::size_t at = 0; at < odd.Rgb.size(); ++at) odd.Rgb[at] = static_cast<std::uint8_t>(at * 13 + 1);
             return odd;
         }()}) {
        const std::vector<std::uint8_t> file = nelkor::PngBytes(picture);
        // Guards the eight signature bytes taken from the front of the file below.
        ASSERT_GT(file.size(), 8u);
        EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 8),
                  (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        const Picture back = ReadPng(file);
        EXPECT_EQ(back.Width, picture.Width);
        EXPECT_EQ(back.Height, picture.Height);
        EXPECT_EQ(back.Rgb, picture.Rgb);
    }
    // A default Picture must raise an error, not yield a file.
    EXPECT_THROW(nelkor::PngBytes(Picture()), std::runtime_error);
}

}  // namespace
