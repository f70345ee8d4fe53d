// The pictures of screen memory: any bytes drawn in any mode make a
// picture of the mode's size in the machine's eight colours; a MODE 7 page
// ignores the top bit of its bytes; the mode told by a load address and
// length is a mode; a PNG file of a page's row reads back as the row.
#include <png.h>

#include <algorithm>
#include <vector>

#include "Checks.h"
#include "FuzzTargets.h"
#include "views/PngFile.h"
#include "views/ScreenPicture.h"
#include "views/TeletextPage.h"

namespace nelkor::fuzz {
namespace {

bool InEightColours(const Picture& picture) {
    for (const std::uint8_t value : picture.Rgb) {
        if (value != 0 && value != 0xFF) return false;
    }
    return true;
}

Picture ReadPng(const std::vector<std::uint8_t>& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Require(png_image_begin_read_from_memory(&image, file.data(), file.size()) != 0, "a PNG file reads");
    image.format = PNG_FORMAT_RGB;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    Require(png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr) != 0, "a PNG file reads whole");
    return picture;
}

std::uint32_t LittleEndian(Input bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
    return value;
}

}  // namespace

void PicturesTarget(Input bytes) {
    // MODE 7 and one bitmap mode, by the input's length: a run draws every
    // mode over its inputs, and each input in little time.
    for (const int mode : {7, static_cast<int>(bytes.size() % 7)}) {
        const Picture picture = RenderScreen(bytes, mode);
        const int height = mode == 7 || mode == 3 || mode == 6 ? 500 : 512;
        Require(picture.Width == 640 && picture.Height == height, "a screen is drawn at its mode's size");
        Require(picture.Rgb.size() == 640u * static_cast<std::size_t>(height) * 3, "a picture holds its pixels");
        Require(InEightColours(picture), "a screen is drawn in the machine's eight colours");
    }

    const std::vector<std::uint8_t> page(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 1000)));
    std::vector<std::uint8_t> flipped = page;
    for (std::uint8_t& byte : flipped) byte ^= 0x80;
    const Picture drawn = RenderScreen(page, 7);
    Require(RenderScreen(flipped, 7).Rgb == drawn.Rgb, "a MODE 7 page ignores the top bit of its bytes");
    // Its first text row alone: a PNG file of the whole page takes most of
    // a run's time, and its encoding depends on little but the pixels.
    Picture row(drawn.Width, TeletextCellHeight);
    std::copy(drawn.Rgb.begin(), drawn.Rgb.begin() + static_cast<std::ptrdiff_t>(row.Rgb.size()), row.Rgb.begin());
    Require(ReadPng(PngBytes(row)).Rgb == row.Rgb, "a PNG file reads back as its picture");

    // The first four bytes as a load address, the rest's size as a length.
    const std::uint32_t load = LittleEndian(bytes);
    const SharedBytes source = BytesInMemory({bytes.begin(), bytes.end()});
    const ScreenPicture guessed = PictureOfScreen(*source, load, bytes.size() < 4 ? 0 : bytes.size() - 4);
    Require(guessed.Mode.Mode >= 0 && guessed.Mode.Mode <= HighestMode, "the mode told is a mode");
    Require(!guessed.Mode.Reason.empty(), "the mode told says why");
}

}  // namespace nelkor::fuzz
