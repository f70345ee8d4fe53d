// nelkor-disk show: each view of a file on standard output, which view auto
// picked on standard error, files cut short by the image, and refusals.
#include <gtest/gtest.h>

#include "BasicProgram.h"
#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

const Bytes Text{'H', 'e', 'l', 'l', 'o', '\r', 'W', 'o', 'r', 'l', 'd', '|', 0x07, '\r', '\n', 'e', 'n', 'd'};
constexpr const char* TextShown = "Hello\nWorld|||G\nend\n";
const Bytes Code{0xA9, 0x41, 0x20, 0xEE, 0xFF, 0x60, 0x00, 0x8D};

// The program less its end marker and the last line's last byte.
Bytes CutProgram() {
    Bytes program = fixtures::RealSizedBasicProgram();
    program.resize(program.size() - 3);
    return program;
}

// A DFS disk: the real-sized BASIC program, the text, the code, the cut
// program, and text whose data runs past the image's end, the image
// holding its first 0x40 bytes.
constexpr std::uint32_t LastSector = 30;
constexpr std::size_t PastEndHeld = 0x40;
constexpr std::uint32_t PastEndLength = 0x300;

Bytes DfsDisk() {
    const Bytes program = fixtures::RealSizedBasicProgram();
    Bytes image = fixtures::DfsImage("SHOW", {{"PROG", '$', false, 0xFF1900, 0xFF8023, static_cast<std::uint32_t>(program.size()), 2},
                                              {"TEXT", 'T', false, 0, 0, static_cast<std::uint32_t>(Text.size()), 10},
                                              {"CODE", '$', true, 0x2000, 0x2000, static_cast<std::uint32_t>(Code.size()), 11},
                                              {"CUT", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(CutProgram().size()), 12},
                                              {"LONG", '$', false, 0, 0, PastEndLength, LastSector}});
    fixtures::Put(image, 2 * 256, program);
    fixtures::Put(image, 10 * 256, Text);
    fixtures::Put(image, 11 * 256, Code);
    fixtures::Put(image, 12 * 256, CutProgram());
    Bytes longText(PastEndHeld);
    for (std::size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<std::uint8_t>(i % 16 == 15 ? '\r' : 'a' + i % 16);
    fixtures::Put(image, LastSector * 256, longText);
    return image;
}

class Show : public testing::Test {
protected:
    std::string Write(const std::string& name, const Bytes& image) const {
        const std::string path = (scratch_ / name).string();
        fixtures::WriteFile(path, image);
        return path;
    }
    fixtures::ScratchFolder scratch_;
};

struct ViewCase {
    std::string path;
    std::vector<std::string> options;
    std::string out;
    std::string pickedKind;  // auto's pick as standard error names it; empty with --as
};

TEST_F(Show, EachViewGoesToStandardOutputAndAutoSaysWhichItPicked) {
    const std::string image = Write("disk.ssd", DfsDisk());
    const std::string listing = fixtures::RealSizedBasicListing();
    const std::string codeHex = "00002000  A9 41 20 EE FF 60 00 8D                           |.A ..`..|\n";
    const std::vector<ViewCase> cases{
        {"$.PROG", {}, listing, "BASIC"},
        {"$.PROG", {"--as", "auto"}, listing, "BASIC"},
        {"$.PROG", {"--as", "basic"}, listing, ""},
        {"T.TEXT", {}, TextShown, "text"},
        {"T.TEXT", {"--as", "text"}, TextShown, ""},
        {"T.TEXT", {"--as", "basic"}, "Bad program at offset &0: a line should begin with a carriage return (&0D), not &48\n", ""},
        {"$.CODE", {}, codeHex, "hex"},
        {"$.CODE", {"--as", "hex"}, codeHex, ""},
        {"$.CODE", {"--as", "text"}, "|!)A |!n|!|?`|@|!|M\n", ""},
    };
    for (const ViewCase& c : cases) {
        std::vector<std::string> args{"show", image, c.path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << c.path << run.Err;
        EXPECT_EQ(run.Out, c.out) << c.path;
        EXPECT_EQ(run.Err, c.pickedKind.empty() ? "" : "nelkor-disk: " + image + ": " + c.path + ": shown as " + c.pickedKind + "\n")
            << c.path;
    }
}

TEST_F(Show, HexLinesCountFromTheLoadAddressAsTheCatalogueHoldsIt) {
    const std::string image = Write("disk.ssd", DfsDisk());
    const ProgramRun run = RunNelkorDisk({"show", image, "$.PROG", "--as", "hex"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.substr(0, 34), "00FF1900  0D 00 0A 26 F4 20 3E 20 ");
    EXPECT_NE(run.Out.find("\n00FF1910  "), std::string::npos);
}

TEST_F(Show, AProgramCutShortIsListedUpToTheFaultAndNotTakenForBasic) {
    const std::string image = Write("disk.ssd", DfsDisk());
    const ProgramRun basic = RunNelkorDisk({"show", image, "$.CUT", "--as", "basic"});
    EXPECT_EQ(basic.Status, 0) << basic.Err;  // the file is whole; the program in it is not
    const std::string listing = fixtures::RealSizedBasicListing();
    const std::size_t lastLine = listing.rfind('\n', listing.size() - 2) + 1;
    EXPECT_EQ(basic.Out.substr(0, lastLine), listing.substr(0, lastLine));
    EXPECT_EQ(basic.Out.compare(lastLine, 22, "Bad program at offset "), 0) << basic.Out.substr(lastLine);

    const ProgramRun picked = RunNelkorDisk({"show", image, "$.CUT"});
    EXPECT_EQ(picked.Status, 0);
    EXPECT_EQ(picked.Err.find("shown as BASIC"), std::string::npos) << picked.Err;
}

TEST_F(Show, DataPastTheImageEndIsShownAsFarAsHeldThenNoted) {
    Bytes disk = DfsDisk();
    disk.resize(LastSector * 256 + PastEndHeld);
    const std::string image = Write("disk.ssd", disk);
    const std::string note = "nelkor-disk: " + image +
                             ": $.LONG: the entry's data runs past the end of the disk image; shown up to the image's end, " +
                             std::to_string(PastEndHeld) + " of " + std::to_string(PastEndLength) + " bytes\n";
    std::string shown;
    for (int line = 0; line < 4; ++line) shown += "abcdefghijklmno\n";

    const ProgramRun text = RunNelkorDisk({"show", image, "$.LONG", "--as", "text"});
    EXPECT_EQ(text.Status, 1);
    EXPECT_EQ(text.Out, shown);
    EXPECT_EQ(text.Err, note);

    const ProgramRun picked = RunNelkorDisk({"show", image, "$.LONG"});
    EXPECT_EQ(picked.Status, 1);
    EXPECT_EQ(picked.Out, shown);
    EXPECT_EQ(picked.Err, "nelkor-disk: " + image + ": $.LONG: shown as text\n" + note);

    const ProgramRun hex = RunNelkorDisk({"show", image, "$.LONG", "--as", "hex"});
    EXPECT_EQ(hex.Status, 1);
    EXPECT_EQ(std::count(hex.Out.begin(), hex.Out.end(), '\n'), 4);  // the 0x40 bytes held, 16 a line
    EXPECT_EQ(hex.Err, note);
}

TEST_F(Show, DirectoriesAndMissingEntriesAreRefused) {
    Bytes adfs = fixtures::AdfsImage("$", {{"Sub", "DLR", 0, 0, 0x500, 7}, {"Notes", "WR", 0, 0, 3, 12}}, 13 * 256);
    fixtures::PutAdfsDirectory(adfs, 7, "Sub", 2, {});
    fixtures::Put(adfs, 12 * 256, {'o', 'k', '\r'});
    const std::string image = Write("disk.adf", adfs);

    const ProgramRun notes = RunNelkorDisk({"show", image, "$.Notes", "--as", "text"});
    EXPECT_EQ(notes.Status, 0) << notes.Err;
    EXPECT_EQ(notes.Out, "ok\n");

    struct Refusal {
        std::string path;
        std::string reason;
    };
    for (const Refusal& refusal : {Refusal{"Sub", "$.Sub is a directory, not a file"},
                                   Refusal{"$", "$ is the root directory, not a file"},
                                   Refusal{"Nothing", "no entry 'Nothing' in $, which holds: Sub, Notes"}}) {
        const ProgramRun run = RunNelkorDisk({"show", image, refusal.path});
        EXPECT_EQ(run.Status, 1) << refusal.path;
        EXPECT_EQ(run.Out, "") << refusal.path;
        EXPECT_EQ(run.Err, "nelkor-disk: " + image + ": " + refusal.reason + "\n");
    }
    const ProgramRun badKind = RunNelkorDisk({"show", image, "$.Notes", "--as", "drawing"});
    EXPECT_EQ(badKind.Status, 2);
    EXPECT_EQ(badKind.Out, "");
}

// The view is made visible by its own forms; the file's name, which standard
// error repeats, reaches a terminal with its control characters as '?'.
TEST_F(Show, ATerminalSeesNoControlCharacter) {
    const std::string name = "\x1B]0;X\x07";  // retitles the window
    Bytes adfs = fixtures::AdfsImage("$", {{name, "WR", 0, 0, 12, 7}}, 8 * 256);
    fixtures::PutText(adfs, 7 * 256, "abcdefghi\x1Bj\r");
    const std::string image = Write("names.adf", adfs);

    const std::optional<ProgramRun> run = clitest::RunNelkorDiskOnTerminal({"show", image, name});
    if (!run) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
    EXPECT_EQ(run->Status, 0);
    EXPECT_EQ(run->Out, "abcdefghi|[j\r\nnelkor-disk: " + image + ": $.?]0;X?: shown as text\r\n");
}

TEST_F(Show, DriveTwoOfADoubleSidedDiskIsReadByOptionOrByPath) {
    Bytes side0 = fixtures::DfsImage("ZERO", {{"NOTE", '$', false, 0, 0, 5, 2}}, 3 * 256);
    Bytes side1 = fixtures::DfsImage("ONE", {{"NOTE", '$', false, 0, 0, 4, 3}}, 4 * 256);
    fixtures::Put(side0, 2 * 256, {'z', 'e', 'r', 'o', '\r'});
    fixtures::Put(side1, 3 * 256, {'o', 'n', 'e', '\r'});
    const std::string image = Write("disk.dsd", fixtures::InterleaveDfs(side0, side1));

    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    for (const Case& c : {Case{{"$.NOTE"}, "zero\n"}, Case{{"$.NOTE", "--drive", "0"}, "zero\n"},
                          Case{{"$.NOTE", "--drive", "2"}, "one\n"}, Case{{":2.$.NOTE"}, "one\n"},
                          Case{{":0.$.NOTE", "--drive", "2"}, "zero\n"}}) {
        std::vector<std::string> args{"show", image, "--as", "text"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << c.args.front() << run.Err;
        EXPECT_EQ(run.Out, c.out) << c.args.front();
    }
}

}  // namespace
