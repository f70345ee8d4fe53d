// nelkor-disk info: format, layout and why, sides, and each drive's records
// and contents, as read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using fixtures::Bytes;

// Writes the image under the given name and runs info on it. The name counts: with no --layout,
// its ending takes part in the choice of layout, and the reason printed quotes that ending.
ProgramRun Info(const std::string& name, const Bytes& image, std::vector<std::string> options = {}) {
    const fixtures::ScratchFolder scratch;
    fixtures::WriteFile(scratch / name, image);
    std::vector<std::string> args{"info", (scratch / name).string()};
    args.insert(args.end(), options.begin(), options.end());
    return clitest::RunNelkorDisk(args);
}

// The text expected for one drive. The free count is passed in rather than worked out here, so
// each case states the number it expects, even a negative one.
std::string DriveText(int drive, const std::string& title, const std::string& boot, int sectors, int files, int directories,
                      int used, int free) {
    return "drive " + std::to_string(drive) + ":\n  title: " + title + "\n  boot option: " + boot +
           "\n  sectors: " + std::to_string(sectors) + "\n  files: " + std::to_string(files) +
           "\n  directories: " + std::to_string(directories) + "\n  sectors used: " + std::to_string(used) +
           "\n  sectors free: " + std::to_string(free) + "\n";
}

TEST(Info, DescribesEachLayoutAndEachDrive) {
    // The 296 are 2 sectors of catalogue, 292 for the 0x12345 bytes of $.LOADER (a part sector
    // counts whole) and 2 for W.DATA. With a disk size of 10, the free count is 10 - 296 = -286:
    // it is printed below zero, not clamped.
    Bytes damaged = fixtures::WorkedDfsExample();  // 296 sectors used of the 10 that the disk says it has
    fixtures::PutDfsDiskSize(damaged, 0, 10);
    damaged[0x106] |= 0xC0;  // bits that are no part of the boot option
    struct Case {
        std::string name;
        Bytes image;
        std::vector<std::string> options;
        std::string out;
    };
    // The same damaged bytes come twice: disk.ssd is linear by its name, while disk.dsd would be
    // interleaved by its name, so that case shows --layout overriding it.
    const Case cases[] = {
        {"disk.dsd", fixtures::InterleaveDfs(fixtures::DfsSide("SIDE ZERO", '$', 7), fixtures::DfsSide("SIDE ONE", 'B', 11)),
         {},
         "format: DFS\nlayout: interleaved (the name ends in .dsd)\nsides: 2\n" +
             DriveText(0, "SIDE ZERO", "3 (exec)", 800, 4, 0, 14, 786) + DriveText(2, "SIDE ONE", "3 (exec)", 800, 4, 0, 14, 786)},
        {"disk.adl", fixtures::InterleaveAdfs(fixtures::AdfsLDisk()), {},
         "format: ADFS\nlayout: interleaved (the name ends in .adl, and every directory reached from the root has its "
         "Hugo marks at both ends)\nsides: 2\n" +
             DriveText(0, "Layouts", "2 (run)", 2560, 4, 2, 560, 2000)},
        {"disk.ssd", damaged, {},
         "format: DFS\nlayout: linear (the name does not end in .dsd or .adl)\nsides: 1\n" +
             DriveText(0, "UTILITY DISK", "0 (none)", 10, 2, 0, 296, -286)},
        {"disk.dsd", damaged, {"--layout", "linear"},
         "format: DFS\nlayout: linear (as requested)\nsides: 1\n" + DriveText(0, "UTILITY DISK", "0 (none)", 10, 2, 0, 296, -286)},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Info(c.name, c.image, c.options);
        EXPECT_EQ(run.Status, 0) << c.name << run.Err;
        EXPECT_EQ(run.Err, "") << c.name;
        EXPECT_EQ(run.Out, c.out) << c.name;
    }
}

// The line feeds on both sides of the text sought make it the whole line, so a name in brackets
// after the 9 would fail the test.
TEST(Info, BootOptionsOutsideTheFourHaveNoName) {
    Bytes image = fixtures::AdfsImage("Odd", {});
    fixtures::PutAdfsFreeSpaceMap(image, 7, {}, 9);
    const ProgramRun run = Info("odd.adf", image);
    EXPECT_NE(run.Out.find("\n  boot option: 9\n"), std::string::npos) << run.Out;
}

TEST(Info, JsonGivesTheSameFacts) {
    const ProgramRun run = Info("disk.dsd", fixtures::InterleaveDfs(fixtures::DfsSide("SIDE ZERO", '$', 7), {}), {"--json"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Free is derived as sectors less used: 800 - 14 = 786 on drive 0. The empty second side still
    // has its 2 catalogue sectors counted as used, so drive 2 has 0 - 2 = -2 free. The boot option
    // is a bare number here, without the name that the text adds.
    const auto drive = [](int number, const char* title, int boot, int sectors, int files, int used) {
        return nlohmann::json{{"drive", number}, {"title", title}, {"boot_option", boot}, {"sectors", sectors},
                              {"files", files}, {"directories", 0}, {"sectors_used", used}, {"sectors_free", sectors - used}};
    };
    const nlohmann::json expected{
        {"format", "DFS"},
        {"layout", "interleaved"},
        {"layout_reason", "the name ends in .dsd"},
        {"sides", 2},
        {"drives", {drive(0, "SIDE ZERO", 3, 800, 4, 14), drive(2, "", 0, 0, 0, 2)}},
    };
    EXPECT_EQ(nlohmann::json::parse(run.Out), expected);
}

}  // namespace
