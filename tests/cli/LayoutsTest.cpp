// The command line on interleaved images: both drives of a double-sided DFS
// disk, --drive and --layout, and ADFS L read as its linear original.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

// The linear originals, which the tests interleave for the program and also cut the expected file
// contents from. Both DFS sides hold the same file names at the same sectors with the same
// lengths; the title and the directory letter tell them apart in a listing.
const Bytes Side0 = fixtures::DfsSide("SIDE ZERO", '$', 7);
const Bytes Side1 = fixtures::DfsSide("SIDE ONE", 'B', 11);
const Bytes AdfsL = fixtures::AdfsLDisk();

// Built from the iterator pair, so zero bytes are kept and the result can be compared with
// captured output.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Each test gets a fresh fixture, and so its own scratch folder with four images: a DFS and an
// ADFS disk interleaved, one DFS side alone, and the ADFS disk linear. The .dsd and .adl endings
// matter, because most tests leave the layout to be found from the name.
class Layouts : public testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteFile(Dsd(), fixtures::InterleaveDfs(Side0, Side1));
        fixtures::WriteFile(scratch_ / "side0.ssd", Side0);
        fixtures::WriteFile(Adl(), fixtures::InterleaveAdfs(AdfsL));
        fixtures::WriteFile(scratch_ / "linear.adf", AdfsL);
    }
    std::string Dsd() const { return (scratch_ / "disk.dsd").string(); }
    std::string Adl() const { return (scratch_ / "disk.adl").string(); }
    std::string Path(const std::string& name) const { return (scratch_ / name).string(); }

    fixtures::ScratchFolder scratch_;
};

// Lines of tree for a disk with two drives: each path starts with its drive. The columns after it
// are attributes, load, exec, length and start sector, in hexadecimal. CROSS has 0x3C1 bytes, so
// it fills sectors 8 to 11 and runs over the end of the first 10-sector track; LAST takes sectors
// 795 to 799, the last of the 800.
const std::string Drive0Lines =
    ":0.$.BOOT       00000000 00000000 000040 0002\n"
    ":0.$.CROSS   L  00001900 00008023 0003C1 0008\n"
    ":0.$.MIDDLE      00003000 00003000 000200 0190\n"
    ":0.$.LAST       00FF1900 00FF8023 000500 031B\n";
const std::string Drive2Lines =
    ":2.B.BOOT       00000000 00000000 000040 0002\n"
    ":2.B.CROSS   L  00001900 00008023 0003C1 0008\n"
    ":2.B.MIDDLE      00003000 00003000 000200 0190\n"
    ":2.B.LAST       00FF1900 00FF8023 000500 031B\n";

// The same entries as list prints them: it shows one drive, so the paths have no drive in front.
// Padding keeps the later columns where tree has them.
const std::string Drive0Listed =
    "$.BOOT          00000000 00000000 000040 0002\n"
    "$.CROSS      L  00001900 00008023 0003C1 0008\n"
    "$.MIDDLE        00003000 00003000 000200 0190\n"
    "$.LAST          00FF1900 00FF8023 000500 031B\n";

// Without --drive, tree shows both drives and list shows drive 0. A path is padded to ten
// characters but never cut: $.Games.Elite has thirteen, so the rest of its line stands three
// columns further right. The --dir 1300 is decimal, the sector 0514 that tree prints for $.Far.
TEST_F(Layouts, ListAndTreeShowTheDrivesAsked) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"tree", Dsd()}, Drive0Lines + Drive2Lines},
        {{"tree", Dsd(), "--drive", "2"}, Drive2Lines},
        {{"list", Dsd()}, "[DFS] SIDE ZERO\n" + Drive0Listed},
        {{"list", Dsd(), "--drive", "2"},
         "[DFS] SIDE ONE\n"
         "B.BOOT          00000000 00000000 000040 0002\n"
         "B.CROSS      L  00001900 00008023 0003C1 0008\n"
         "B.MIDDLE        00003000 00003000 000200 0190\n"
         "B.LAST          00FF1900 00FF8023 000500 031B\n"},
        {{"tree", Adl()},
         "$.Games    DLR  00000000 00000000 000500 0028\n"
         "$.Games.Elite  WR  00001100 00001100 000123 002D\n"
         "$.Crossing  WR  00001900 00008023 0003F0 001E\n"
         "$.Far      DLR  00000000 00000000 000500 0514\n"
         "$.Far.Last  LR  00000000 00000000 000A00 09F6\n"
         "$.First      R  00000000 00000000 000080 0007\n"},
        {{"list", Adl(), "--dir", "1300"}, "[ADFS] Far\nLast        LR  00000000 00000000 000A00 09F6\n"},
        // Read linear, the .dsd is one side: its catalogue lies in track 0 all the same.
        {{"list", Dsd(), "--layout", "linear"}, "[DFS] SIDE ZERO\n" + Drive0Listed},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunNelkorDisk(c.args);
        const std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(run.Status, 0) << shown << run.Err;
        EXPECT_EQ(run.Err, "") << shown;
        EXPECT_EQ(run.Out, c.out) << shown;
    }
    // The same ADFS disk, linear, prints the same tree.
    EXPECT_EQ(RunNelkorDisk({"tree", Path("linear.adf")}).Out, RunNelkorDisk({"tree", Adl()}).Out);
}

// A disk with two drives has the drive in each path, and its title is that of drive 0. With one
// drive, "drives" is still an array and the paths have no prefix.
TEST_F(Layouts, JsonSaysTheLayoutAndTheDrive) {
    const nlohmann::json list = nlohmann::json::parse(RunNelkorDisk({"list", Dsd(), "--drive", "2", "--json"}).Out);
    EXPECT_EQ(list["format"], "DFS");
    EXPECT_EQ(list["layout"], "interleaved");
    EXPECT_EQ(list["drive"], 2);
    EXPECT_EQ(list["title"], "SIDE ONE");
    EXPECT_EQ(list["entries"].size(), 4u);

    const nlohmann::json tree = nlohmann::json::parse(RunNelkorDisk({"tree", Dsd(), "--json"}).Out);
    EXPECT_EQ(tree["layout"], "interleaved");
    EXPECT_EQ(tree["drives"], nlohmann::json::array({0, 2}));
    EXPECT_EQ(tree["title"], "SIDE ZERO");
    // This has to stop the test when it fails: the document is const, and indexing a const array
    // past its end is undefined.
    ASSERT_EQ(tree["entries"].size(), 8u);
    EXPECT_EQ(tree["entries"][0]["drive"], 0);
    EXPECT_EQ(tree["entries"][7]["drive"], 2);
    EXPECT_EQ(tree["entries"][7]["path"], ":2.B.LAST");

    const nlohmann::json single = nlohmann::json::parse(RunNelkorDisk({"tree", Path("linear.adf"), "--json"}).Out);
    EXPECT_EQ(single["layout"], "linear");
    EXPECT_EQ(single["drives"], nlohmann::json::array({0}));
    EXPECT_EQ(single["entries"][4]["path"], "$.Far.Last");
}

// The expected bytes come from the linear originals by start sector and length, so a file whose
// tracks were joined in the wrong order would differ. $.Far.Last is 0xA00 bytes from sector 2550,
// which is 10 sectors and reaches the end of the 2560. "Crossing" shows that the leading "$." may
// be left out.
TEST_F(Layouts, ExtractFindsFilesOnEitherDriveByteForByte) {
    struct Case {
        std::vector<std::string> args;
        Bytes data;
    };
    const Case cases[] = {
        {{"extract", Dsd(), ":2.B.LAST"}, fixtures::SectorBytes(Side1, 795, 0x500)},
        {{"extract", Dsd(), "B.CROSS", "--drive", "2"}, fixtures::SectorBytes(Side1, 8, 0x3C1)},
        {{"extract", Dsd(), "$.CROSS"}, fixtures::SectorBytes(Side0, 8, 0x3C1)},
        {{"extract", Dsd(), ":0.$.LAST", "--drive", "2"}, fixtures::SectorBytes(Side0, 795, 0x500)},  // the path's drive wins
        {{"extract", Adl(), "$.Far.Last"}, fixtures::SectorBytes(AdfsL, 2550, 0xA00)},
        {{"extract", Adl(), "Crossing"}, fixtures::SectorBytes(AdfsL, 30, 0x3F0)},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Sends the file to standard output, where it can be compared without a target file.
        args.insert(args.end(), {"-o", "-"});
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << testing::PrintToString(c.args) << run.Err;
        EXPECT_EQ(run.Out, Text(c.data)) << testing::PrintToString(c.args);
    }
}

// The total is twice 64 + 961 + 512 + 1280 = 2817 bytes, so 5634. The summary goes to standard
// error even on success.
TEST_F(Layouts, ExtractAllWritesEachDriveIntoItsOwnFolder) {
    const ProgramRun run = RunNelkorDisk({"extract-all", Dsd(), Path("out")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "nelkor-disk: " + Path("out") + ": wrote 8 files (5634 bytes)\n");
    std::map<std::string, std::string> written;
    for (const auto& item : fs::recursive_directory_iterator(scratch_ / "out")) {
        // The generic form has forward slashes on every host, so the keys match those below.
        // Comparing the whole map also catches a file too many, not just a missing one.
        if (item.is_regular_file()) written[fs::relative(item.path(), scratch_ / "out").generic_string()] = Text(fixtures::ReadFile(item.path()));
    }
    const std::map<std::string, std::string> expected{
        {"0/$.BOOT", Text(fixtures::SectorBytes(Side0, 2, 0x40))},    {"0/$.CROSS", Text(fixtures::SectorBytes(Side0, 8, 0x3C1))},
        {"0/$.MIDDLE", Text(fixtures::SectorBytes(Side0, 400, 0x200))}, {"0/$.LAST", Text(fixtures::SectorBytes(Side0, 795, 0x500))},
        {"2/B.BOOT", Text(fixtures::SectorBytes(Side1, 2, 0x40))},    {"2/B.CROSS", Text(fixtures::SectorBytes(Side1, 8, 0x3C1))},
        {"2/B.MIDDLE", Text(fixtures::SectorBytes(Side1, 400, 0x200))}, {"2/B.LAST", Text(fixtures::SectorBytes(Side1, 795, 0x500))},
    };
    EXPECT_EQ(written, expected);

    // With one drive asked for, its files go straight into the target, with no folder named after
    // the drive.
    const ProgramRun one = RunNelkorDisk({"extract-all", Dsd(), Path("one"), "--drive", "2"});
    EXPECT_EQ(one.Status, 0) << one.Err;
    EXPECT_EQ(Text(fixtures::ReadFile(scratch_ / "one" / "B.LAST")), Text(fixtures::SectorBytes(Side1, 795, 0x500)));
}

// Status 2 is for an option that is wrong or does not fit the disk, 1 for a path whose drive the
// disk lacks. A value outside the permitted set also gets the usage line; --drive 2 on a one-drive
// disk is a permitted value, so that message names the image instead. The .adl has two sides and
// still only drive 0.
TEST_F(Layouts, DrivesAndLayoutsThatDoNotFitAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string noDrive2 = ": --drive 2 is the second side of a double-sided DFS disk, and this disk has drive 0 only\n";
    const std::string usage = "Run 'nelkor-disk --help' for usage.\n";
    const Case cases[] = {
        {{"list", Path("side0.ssd"), "--drive", "2"}, 2, "nelkor-disk: " + Path("side0.ssd") + noDrive2},
        {{"tree", Adl(), "--drive", "2"}, 2, "nelkor-disk: " + Adl() + noDrive2},
        {{"extract", Path("side0.ssd"), ":2.$.BOOT"}, 1,
         "nelkor-disk: " + Path("side0.ssd") + ": this disk has no drive 2 (it has drive 0)\n"},
        {{"list", Dsd(), "--drive", "1"}, 2, "nelkor-disk: --drive: 1 not in {0,2}\n" + usage},
        {{"list", Dsd(), "--layout", "sideways"}, 2, "nelkor-disk: --layout: sideways not in {linear,interleaved}\n" + usage},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunNelkorDisk(c.args);
        EXPECT_EQ(run.Status, c.status) << testing::PrintToString(c.args);
        EXPECT_EQ(run.Err, c.err) << testing::PrintToString(c.args);
        EXPECT_EQ(run.Out, "") << testing::PrintToString(c.args);
    }
}

}  // namespace
