// nelkor-disk show of screens: the PNG file -o writes, the mode told or
// given, auto's choice without -o, and the refusals.
#include <png.h>

#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "ProgramRun.h"
#include "ScreenMemory.h"
#include "views/BitmapScreen.h"
#include "views/Picture.h"
#include "views/TeletextPage.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;
using nelkor::Picture;

// A MODE 1 screen whose first byte lights four pixels of logical colour 1.
Bytes ModeOneScreen() {
    Bytes screen(0x5000);
    // A MODE 1 byte is four pixels of two bits, the high bits in its upper half and the low bits
    // in its lower: 0x0F sets just the low bits, giving 01 four times.
    screen[0] = 0x0F;
    return screen;
}

const Bytes Text{'H', 'e', 'l', 'l', 'o', '\r'};

// A DFS disk: the title page at &7C00, the MODE 1 screen at &3000, a text,
// and a page that the image's end cuts short.
constexpr std::uint32_t CutSector = 120;
constexpr std::size_t CutHeld = 0x200;

// The last two numbers of an entry are its length and its first sector. TITLE's 1,000 bytes take
// sectors 2 to 5, PIXELS' 0x5000 take 6 to 85, and TEXT follows in 86. The offsets given to Put
// repeat these first sectors times 256 and must move with them.
Bytes ScreensDisk() {
    Bytes image = fixtures::DfsImage("SCREENS", {{"TITLE", '$', false, 0xFF7C00, 0xFF7C00, 1000, 2},
                                                 {"PIXELS", '$', false, 0x3000, 0x3000, 0x5000, 6},
                                                 {"TEXT", '$', false, 0, 0, static_cast<std::uint32_t>(Text.size()), 86},
                                                 {"CUT", '$', false, 0x7C00, 0, 1000, CutSector}});
    fixtures::Put(image, 2 * 256, fixtures::TitlePage());
    fixtures::Put(image, 6 * 256, ModeOneScreen());
    fixtures::Put(image, 86 * 256, Text);
    // Ends the image at 120 * 256 + 512 = 31,232 bytes, while the catalogue goes on promising
    // 1,000 bytes for CUT.
    image.resize(CutSector * 256 + CutHeld);
    fixtures::Put(image, CutSector * 256, Bytes(CutHeld, 0x7F));
    return image;
}

Picture ReadPng(const Bytes& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    // Has libpng convert to three bytes a pixel, whatever the file stores, the form in which Rgb
    // is compared.
    image.format = PNG_FORMAT_RGB;
    Picture picture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr)) return {};
    return picture;
}

class ShowPicture : public testing::Test {
protected:
    ShowPicture() : image_((scratch_.Path() / "screens.ssd").string()) { fixtures::WriteFile(image_, ScreensDisk()); }
    std::string Said(const std::string& path, const std::string& text) const {
        return "nelkor-disk: " + image_ + ": " + path + ": " + text + "\n";
    }
    std::string In(const std::string& name) const { return (scratch_.Path() / name).string(); }

    // Must be declared before image_, whose initialiser uses it: members are initialised in the
    // order of declaration.
    fixtures::ScratchFolder scratch_;
    const std::string image_;
};

TEST_F(ShowPicture, OutputIsThePngOfTheScreenInTheModeToldOrGiven) {
    // The expected pictures come from the project's own renderers, so the table checks which mode
    // is chosen and what the PNG holds; the two pixels read at the end check the colours
    // themselves.
    const Picture title = nelkor::RenderTeletext(fixtures::TitlePage());
    struct Case {
        std::string path;
        std::vector<std::string> options;
        Picture drawn;
        std::string said;  // on standard error
    };
    // MODEs 0, 1 and 2 all take 20,480 bytes from &3000, so address and length cannot tell them
    // apart: left alone the program takes MODE 1, and --mode picks another. A mode given on the
    // command line is not told back, hence the empty texts.
    const std::vector<Case> cases{
        {"$.TITLE", {}, title, "drawn as a MODE 7 picture (loads at &7C00, 1,000 bytes)"},
        {"$.TITLE", {"--as", "picture"}, title, "drawn as a MODE 7 picture (loads at &7C00, 1,000 bytes)"},
        {"$.PIXELS", {}, nelkor::RenderBitmapScreen(ModeOneScreen(), 1), "drawn as a MODE 1 picture (loads at &3000, 20,480 bytes)"},
        {"$.PIXELS", {"--mode", "2"}, nelkor::RenderBitmapScreen(ModeOneScreen(), 2), ""},
        {"$.PIXELS", {"--as", "picture", "--mode", "0"}, nelkor::RenderBitmapScreen(ModeOneScreen(), 0), ""},
        {"$.TEXT", {"--as", "picture"}, nelkor::RenderTeletext(Text), "drawn as a MODE 7 picture (6 bytes, no more than its screen holds)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"show", image_, c.path, "-o", "-"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(c.path + (c.options.empty() ? "" : " " + c.options.back()));
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, c.said.empty() ? "" : Said(c.path, c.said));
        const Picture read = ReadPng(Bytes(run.Out.begin(), run.Out.end()));
        EXPECT_EQ(read.Width, c.drawn.Width);
        EXPECT_EQ(read.Height, c.drawn.Height);
        EXPECT_TRUE(read.Rgb == c.drawn.Rgb);
    }
    // The MODE 1 pixel: logical 1, red in the default palette, 2 pixels wide.
    const Picture mode1 = ReadPng([&] {
        const ProgramRun run = RunNelkorDisk({"show", image_, "$.PIXELS", "-o", "-"});
        return Bytes(run.Out.begin(), run.Out.end());
    }());
    ASSERT_EQ(mode1.Width, 640);
    // Four pixels of width 2 fill columns 0 to 7, and lines are doubled too, so (7, 1) is the
    // lower right corner of the lit block and (8, 0) the first column of the next, unlit byte.
    EXPECT_EQ(mode1.At(7, 1), nelkor::PhysicalColour(1));
    EXPECT_EQ(mode1.At(8, 0), nelkor::PhysicalColour(0));
}

TEST_F(ShowPicture, FileIsWrittenWholeAndReplacedOnlyWithForceAndNeverAFolder) {
    const std::string target = In("title.png");
    const ProgramRun first = RunNelkorDisk({"show", image_, "$.TITLE", "-o", target});
    EXPECT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, "");
    const Bytes written = fixtures::ReadFile(target);
    EXPECT_TRUE(ReadPng(written).Rgb == nelkor::RenderTeletext(fixtures::TitlePage()).Rgb);

    // A different screen is offered, so an overwritten file could not pass for the one that was
    // kept.
    const ProgramRun kept = RunNelkorDisk({"show", image_, "$.PIXELS", "-o", target});
    EXPECT_EQ(kept.Status, 1);
    EXPECT_NE(kept.Err.find(target + ": already exists; use --force to replace it"), std::string::npos) << kept.Err;
    EXPECT_EQ(fixtures::ReadFile(target), written);

    const ProgramRun replaced = RunNelkorDisk({"show", image_, "$.PIXELS", "-o", target, "--force"});
    EXPECT_EQ(replaced.Status, 0) << replaced.Err;
    EXPECT_EQ(ReadPng(fixtures::ReadFile(target)).Height, 512);

    // A folder is neither replaced nor written into.
    const std::string folder = In("pictures");
    std::filesystem::create_directory(folder);
    // --force is given so that the refusal cannot come from the rule about existing files.
    const ProgramRun intoFolder = RunNelkorDisk({"show", image_, "$.TITLE", "-o", folder, "--force"});
    EXPECT_EQ(intoFolder.Status, 1);
    EXPECT_NE(intoFolder.Err.find(folder + ": is a folder; give -o the name of a file to write"), std::string::npos)
        << intoFolder.Err;
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ShowPicture, WithoutOutputAScreenIsShownInWordsAndSaysHowToDrawIt) {
    const ProgramRun run = RunNelkorDisk({"show", image_, "$.TITLE"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The dump counts from the load address 0xFF7C00, written with eight digits and followed by
    // two spaces: ten characters.
    EXPECT_EQ(run.Out.substr(0, 10), "00FF7C00  ");  // mosaics and control codes: not text
    EXPECT_EQ(run.Err, Said("$.TITLE", "a screen by its load address and length, shown as hex; -o FILE.png draws its picture"));
}

TEST_F(ShowPicture, PictureOptionsOutOfPlaceAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int status;
        // Empty leaves the message open, as for --mode 8, where the status, the empty output and
        // the missing file are what is checked.
        std::string err;  // the end of standard error
    };
    const std::string target = In("never.png");
    const std::vector<Case> cases{
        {{"$.TITLE", "--as", "picture"}, 2, "a picture is written to a file: give -o FILE.png, or -o - for standard output\n"},
        {{"$.TITLE", "--mode", "7"}, 2, "a picture is written to a file: give -o FILE.png, or -o - for standard output\n"},
        {{"$.TITLE", "--as", "text", "-o", target}, 2, "--mode and -o are for pictures: give --as picture, or leave --as to auto\n"},
        {{"$.TITLE", "--as", "hex", "--mode", "1"}, 2, "--mode and -o are for pictures: give --as picture, or leave --as to auto\n"},
        {{"$.TITLE", "--mode", "8", "-o", target}, 2, ""},
        {{"$.TEXT", "-o", target}, 1, Said("$.TEXT", "is no screen by its load address and length, so nothing was drawn; --as picture draws it all the same")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"show", image_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.back());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, c.status);
        EXPECT_EQ(run.Out, "");
        // The length is tested first: with a shorter message the subtraction would wrap and
        // compare would throw std::out_of_range.
        EXPECT_TRUE(run.Err.size() >= c.err.size() && run.Err.compare(run.Err.size() - c.err.size(), c.err.size(), c.err) == 0)
            << run.Err;
        EXPECT_FALSE(std::filesystem::exists(target));
    }
}

TEST_F(ShowPicture, ScreenCutShortByTheImageIsDrawnAsFarAsHeldThenNoted) {
    const ProgramRun run = RunNelkorDisk({"show", image_, "$.CUT", "-o", "-"});
    // A picture is written to standard output and the status is still 1, since part of the entry's
    // data is missing.
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, Said("$.CUT", "drawn as a MODE 7 picture (loads at &7C00, 1,000 bytes)") +
                           Said("$.CUT", "the entry's data runs past the end of the disk image; shown up to the "
                                         "image's end, 512 of 1000 bytes"));
    // MODE 7 has rows of 40 characters, so the 512 bytes fill 12 rows and 32 places of the 13th;
    // the rest must look as RenderTeletext leaves it for a short page.
    Bytes page(CutHeld, 0x7F);
    EXPECT_TRUE(ReadPng(Bytes(run.Out.begin(), run.Out.end())).Rgb == nelkor::RenderTeletext(page).Rgb);
}

}  // namespace
