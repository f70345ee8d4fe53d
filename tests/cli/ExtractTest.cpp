// nelkor-disk extract: finding the entry, where its bytes go, and refusals.
#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "HeldOpen.h"
#include "HostPermissions.h"
#include "ImageBuilder.h"
#include "ProgramRun.h"
#include "PseudoTerminal.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

constexpr std::size_t WorkedImageSize = 140'613;  // just holds $.LOADER's 0x12345 bytes from 0x10200

Bytes Slice(const Bytes& image, std::size_t from, std::size_t length) {
    return Bytes(image.begin() + static_cast<std::ptrdiff_t>(from), image.begin() + static_cast<std::ptrdiff_t>(from + length));
}

// An ADFS disk whose names differ only in case, hold odd characters, or
// run past the image.
Bytes AdfsDisk() {
    Bytes image = fixtures::WorkedAdfsExample(7, 0x2000);
    fixtures::PutAdfsDirectory(image, 2, "$", 2,
                               {{"Examples", "DLR", 0, 0, 0x500, 7},
                                {"abc", "WR", 0, 0, 5, 20},
                                {"ABC", "WR", 0, 0, 6, 20},
                                {"Twice", "WR", 0, 0, 7, 20},
                                {"twice", "WR", 0, 0, 8, 20},
                                {"-rf", "WR", 0, 0, 9, 20},
                                {"Big", "WR", 0, 0, 0x2000, 0x1F},
                                {"Spaced    ", "WR", 0, 0, 10, 20}});
    return image;
}

class Extract : public testing::Test {
protected:
    void Write(const Bytes& image) {
        image_ = image;
        fixtures::WriteFile(ImagePath(), image);
    }
    std::string ImagePath() const { return (scratch_ / "disk.img").string(); }
    std::string OutPath() const { return (scratch_ / "out.bin").string(); }
    Bytes Data(std::uint32_t sector, std::size_t length) const { return Slice(image_, sector * 256u, length); }

    fixtures::ScratchFolder scratch_;
    Bytes image_;
};

TEST_F(Extract, TheWorkedExampleGivesItsBytesExactly) {
    Write(fixtures::WorkedDfsExample(WorkedImageSize));
    const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), "$.LOADER", "-o", OutPath()});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    const Bytes written = fixtures::ReadFile(OutPath());
    ASSERT_EQ(written.size(), 74'565u);
    EXPECT_EQ(written, Slice(image_, 0x10200, 0x22545 - 0x10200));
}

struct Found {
    std::string path;
    std::uint32_t sector;
    std::size_t length;
};

TEST_F(Extract, PathsMatchExactlyElseTheOneEntryIgnoringCase) {
    Write(AdfsDisk());
    const std::vector<Found> cases{
        {"$.Examples.HELLO", 12, 300}, {"Examples.HELLO", 12, 300}, {"examples.hello", 12, 300},
        {"abc", 20, 5},                {"ABC", 20, 6},              {"Twice", 20, 7},
        {"twice", 20, 8},              {"$.Spaced", 20, 10},        {"Spaced  ", 20, 10},
    };
    for (const Found& found : cases) {
        const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), found.path, "-o", "-"});
        EXPECT_EQ(run.Status, 0) << found.path << run.Err;
        EXPECT_EQ(Bytes(run.Out.begin(), run.Out.end()), Data(found.sector, found.length)) << found.path;
    }

    Write(fixtures::WorkedDfsExample(WorkedImageSize));
    for (const std::string path : {"$.LOADER", "$.loader", "$.LOADER "}) {
        const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), path, "-o", "-"});
        EXPECT_EQ(run.Status, 0) << path;
        EXPECT_EQ(run.Out.size(), 0x12345u) << path;
    }
}

struct Refusal {
    std::string path;
    std::string reason;
};

TEST_F(Extract, RefusalsNameWhatExists) {
    Write(AdfsDisk());
    const std::vector<Refusal> refusals{
        {"Nothing", "no entry 'Nothing' in $, which holds: Examples, abc, ABC, Twice, twice, -rf, Big, Spaced"},
        {"$.Examples.Nothing", "no entry 'Nothing' in $.Examples, which holds: HELLO, GAMES"},
        {"Abc", "'Abc' matches several entries of $ when case is ignored (abc, ABC); give the name in its exact case"},
        {"TWICE", "'TWICE' matches several entries of $ when case is ignored (Twice, twice); give the name in its exact case"},
        {"$.Examples.HELLO.X", "$.Examples.HELLO is not a directory"},
        {"$.Examples.GAMES", "$.Examples.GAMES is a directory, not a file (extract-all takes whole disks)"},
        {"$.Examples.GAMES.X", "no entry 'X': $.Examples.GAMES is empty"},
        {"$", "$ is the root directory, not a file"},
        {"Big", "$.Big: the entry's data runs past the end of the disk image"},
    };
    for (const Refusal& refusal : refusals) {
        for (const std::string& output : {std::string("-"), OutPath()}) {
            const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), refusal.path, "-o", output});
            EXPECT_EQ(run.Status, 1) << refusal.path;
            EXPECT_EQ(run.Err, "nelkor-disk: " + ImagePath() + ": " + refusal.reason + "\n");
            EXPECT_EQ(run.Out, "") << refusal.path;
            EXPECT_FALSE(std::filesystem::exists(OutPath())) << refusal.path;
        }
    }

    Write(fixtures::WorkedDfsExample(0x200));
    const ProgramRun dfs = RunNelkorDisk({"extract", ImagePath(), "LOADER"});
    EXPECT_EQ(dfs.Status, 1);
    EXPECT_EQ(dfs.Err, "nelkor-disk: " + ImagePath() + ": no entry 'LOADER' in the catalogue, which holds: $.LOADER, W.DATA\n");
    const ProgramRun pastEnd = RunNelkorDisk({"extract", ImagePath(), "W.DATA", "-o", OutPath()});
    EXPECT_EQ(pastEnd.Status, 1);
    EXPECT_EQ(pastEnd.Err, "nelkor-disk: " + ImagePath() + ": W.DATA: the entry's data runs past the end of the disk image\n");
}

TEST_F(Extract, AnExistingFileIsReplacedOnlyWithForce) {
    Write(fixtures::WorkedAdfsExample(7, 0x2000));
    const Bytes before{'k', 'e', 'e', 'p'};
    fixtures::WriteFile(OutPath(), before);

    const ProgramRun kept = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", OutPath()});
    EXPECT_EQ(kept.Status, 1);
    EXPECT_EQ(kept.Err, "nelkor-disk: " + OutPath() + ": already exists; use --force to replace it\n");
    EXPECT_EQ(fixtures::ReadFile(OutPath()), before);

    const ProgramRun replaced = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", OutPath(), "--force"});
    EXPECT_EQ(replaced.Status, 0) << replaced.Err;
    EXPECT_EQ(fixtures::ReadFile(OutPath()), Data(12, 300));
}

TEST_F(Extract, WithoutOutputTheFileGoesToTheCurrentFolderUnderASafeName) {
    Write(AdfsDisk());
    const fixtures::ScratchFolder here;
    for (const std::string path : {"Examples.HELLO", "-rf", "Spaced"}) {
        const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), "--", path}, clitest::InFolder(here.Path()));
        EXPECT_EQ(run.Status, 0) << path << run.Err;
    }
    const ProgramRun again = RunNelkorDisk({"extract", ImagePath(), "--", "-rf"}, clitest::InFolder(here.Path()));
    EXPECT_EQ(again.Status, 1);
    EXPECT_EQ(again.Err, "nelkor-disk: _rf: already exists; use --force to replace it\n");
    EXPECT_EQ(fixtures::ReadFile(here / "HELLO"), Data(12, 300));
    EXPECT_EQ(fixtures::ReadFile(here / "_rf"), Data(20, 9));
    EXPECT_EQ(fixtures::ReadFile(here / "Spaced"), Data(20, 10));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here.Path()), {}), 3);

    Write(fixtures::WorkedDfsExample(WorkedImageSize));
    ASSERT_EQ(RunNelkorDisk({"extract", ImagePath(), "W.DATA"}, clitest::InFolder(here.Path())).Status, 0);
    EXPECT_EQ(fixtures::ReadFile(here / "W.DATA"), Data(0x0A, 0x200));
}

// A folder is refused at once as the target, whether named by -o or by the
// entry's name in the current folder, and with --force too.
TEST_F(Extract, AFolderAsTargetIsRefusedAtOnce) {
    Write(fixtures::WorkedAdfsExample(7, 0x2000));
    const fixtures::ScratchFolder here;
    std::filesystem::create_directory(here / "HELLO");
    const std::string folder = (here / "HELLO").string();
    struct Case {
        std::vector<std::string> options;
        std::string shown;
    };
    const std::vector<Case> cases{
        {{"-o", folder}, folder}, {{"-o", folder, "--force"}, folder}, {{}, "HELLO"}, {{"--force"}, "HELLO"}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"extract", ImagePath(), "Examples.HELLO"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ProgramRun run = RunNelkorDisk(args, clitest::InFolder(here.Path()));
        EXPECT_EQ(run.Status, 1) << testing::PrintToString(c.options);
        EXPECT_EQ(run.Err, "nelkor-disk: " + c.shown + ": is a folder; give -o the name of a file to write\n");
        EXPECT_TRUE(std::filesystem::is_empty(here / "HELLO"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(here.Path()), {}), 1);
    }
}

// A point within an ADFS name is written \. in a path, as tree prints it.
TEST_F(Extract, ANameHoldingAPointIsNamedWithAnEscape) {
    Bytes image = fixtures::AdfsImage("$", {{"Games", "DR", 0, 0, 0x500, 7}}, 0x2000);
    fixtures::PutAdfsDirectory(image, 7, "Games", 2, {{"Hi.Score", "WR", 0, 0, 5, 12}, {"Hi", "DR", 0, 0, 0x500, 2}});
    fixtures::Put(image, 12 * 256, {'t', 'o', 'p', '1', '0'});
    Write(image);
    const ProgramRun tree = RunNelkorDisk({"tree", ImagePath()});
    EXPECT_NE(tree.Out.find("\n$.Games.Hi\\.Score  WR  00000000 00000000 000005 000C\n"), std::string::npos) << tree.Out;
    const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), "$.Games.Hi\\.Score", "-o", "-"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "top10");
    const ProgramRun split = RunNelkorDisk({"extract", ImagePath(), "$.Games.Hi.Score", "-o", "-"});
    EXPECT_EQ(split.Status, 1);
    EXPECT_EQ(split.Err, "nelkor-disk: " + ImagePath() + ": no entry 'Score' in $.Games.Hi, which holds: Games\n");
}

// With --force a file is replaced keeping its permissions, unless it is
// read-only: that the program refuses by itself, with or without --force.
TEST_F(Extract, ForceKeepsThePermissionsOfTheReplacedFileAndRefusesAReadOnlyOne) {
    Write(fixtures::WorkedAdfsExample(7, 0x2000));
    struct Case {
        std::filesystem::perms mode;
        bool replaced;
    };
    for (const Case c : {Case{std::filesystem::perms(0600), true}, Case{std::filesystem::perms(0640), true},
                         Case{std::filesystem::perms(0444), false}}) {
        fixtures::WriteFile(OutPath(), {'o', 'l', 'd'});
        std::filesystem::permissions(OutPath(), c.mode);
        const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", OutPath(), "--force"});
        if (c.replaced) {
            EXPECT_EQ(run.Status, 0) << run.Err;
            EXPECT_EQ(fixtures::ReadFile(OutPath()), Data(12, 300));
        } else {
            EXPECT_EQ(run.Status, 1);
            EXPECT_EQ(run.Err, "nelkor-disk: " + OutPath() + ": File is read-only\n");
            EXPECT_EQ(fixtures::ReadFile(OutPath()), (Bytes{'o', 'l', 'd'}));
        }
        EXPECT_EQ(std::filesystem::status(OutPath()).permissions(), fixtures::AsThisHostKeeps(c.mode));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.Path()), {}), 2);  // the image and the file
        std::filesystem::permissions(OutPath(), std::filesystem::perms(0600));  // a read-only file is kept from removal on Windows
        std::filesystem::remove(OutPath());
    }
}

// A file that another program holds open (on Windows, where that keeps it
// from being replaced) is named as such, by extract and extract-all alike,
// and left as it was.
TEST_F(Extract, AFileAnotherProgramHasOpenIsSaidToBeSo) {
    if (const char* why = fixtures::HeldOpen::Unavailable()) GTEST_SKIP() << why;
    Write(fixtures::WorkedAdfsExample(7, 0x2000));
    const std::filesystem::path folder = scratch_ / "all";
    std::filesystem::create_directories(folder / "Examples");
    for (const std::filesystem::path& target : {std::filesystem::path(OutPath()), folder / "Examples" / "HELLO"}) {
        fixtures::WriteFile(target, {'o', 'l', 'd'});
    }
    const fixtures::HeldOpen single(OutPath());
    const fixtures::HeldOpen inBatch(folder / "Examples" / "HELLO");

    const ProgramRun extract = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", OutPath(), "--force"});
    EXPECT_EQ(extract.Status, 1);
    EXPECT_EQ(extract.Err, "nelkor-disk: " + OutPath() + ": Another program has the file open\n");
    const ProgramRun all = RunNelkorDisk({"extract-all", ImagePath(), folder.string(), "--force"});
    EXPECT_EQ(all.Status, 1);
    EXPECT_TRUE(all.Err.starts_with("nelkor-disk: $.Examples.HELLO: " + (folder / "Examples" / "HELLO").string() +
                                    ": Another program has the file open\n"))
        << all.Err;
    for (const std::filesystem::path& target : {std::filesystem::path(OutPath()), folder / "Examples" / "HELLO"}) {
        EXPECT_EQ(fixtures::ReadFile(target), (Bytes{'o', 'l', 'd'})) << target;
    }
}

// A link named with -o leads to what is replaced or written into; a link
// that merely has the entry's name is replaced itself.
TEST_F(Extract, ALinkIsFollowedOnlyWhenTheUserNamesIt) {
    namespace fs = std::filesystem;
    Write(fixtures::WorkedAdfsExample(7, 0x2000));
    const fixtures::ScratchFolder elsewhere;
    fixtures::WriteFile(elsewhere / "real", {'o', 'l', 'd'});
    fs::permissions(elsewhere / "real", fs::perms(0600));
    if (const char* why = fixtures::PseudoTerminal::Unavailable()) GTEST_SKIP() << why;
    fs::create_symlink(elsewhere / "real", scratch_ / "named");
    fixtures::PseudoTerminal terminal;
    fs::create_symlink(terminal.Device(), scratch_ / "stdout");  // as the system's /dev/stdout leads to a terminal

    const ProgramRun toFile = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", (scratch_ / "named").string(), "--force"});
    EXPECT_EQ(toFile.Status, 0) << toFile.Err;
    EXPECT_EQ(fs::read_symlink(scratch_ / "named"), elsewhere / "real");
    EXPECT_EQ(fixtures::ReadFile(elsewhere / "real"), Data(12, 300));
    EXPECT_EQ(fs::status(elsewhere / "real").permissions(), fs::perms(0600));

    const ProgramRun toTerminal = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", (scratch_ / "stdout").string(), "--force"});
    EXPECT_EQ(toTerminal.Status, 0) << toTerminal.Err;
    EXPECT_EQ(fs::read_symlink(scratch_ / "stdout"), terminal.Device());
    const Bytes shown = Data(12, 300);
    EXPECT_EQ(terminal.Read(shown.size()), std::string(shown.begin(), shown.end()));

    fixtures::WriteFile(elsewhere / "real", {'o', 'l', 'd'});
    fs::create_symlink(elsewhere / "real", elsewhere / "HELLO");
    const ProgramRun byEntryName = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "--force"}, clitest::InFolder(elsewhere.Path()));
    EXPECT_EQ(byEntryName.Status, 0) << byEntryName.Err;
    EXPECT_FALSE(fs::is_symlink(elsewhere / "HELLO"));
    EXPECT_EQ(fixtures::ReadFile(elsewhere / "HELLO"), Data(12, 300));
    EXPECT_EQ(fixtures::ReadFile(elsewhere / "real"), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), {}), 2);
}

TEST_F(Extract, AFileSizeLimitFailsTheSaveCleanly) {
    if (const char* why = fixtures::FileSizeLimit::Unavailable()) GTEST_SKIP() << why;
    Write(fixtures::WorkedAdfsExample(7, 0x2000));
    clitest::RunPlace limited;
    limited.FileSizeLimit = 100;  // HELLO has 300 bytes
    for (const bool existing : {false, true}) {
        if (existing) fixtures::WriteFile(OutPath(), {'o', 'l', 'd'});
        const ProgramRun run = RunNelkorDisk({"extract", ImagePath(), "Examples.HELLO", "-o", OutPath(), "--force"}, limited);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, "nelkor-disk: " + OutPath() + ": File too large\n");
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(scratch_.Path())) names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        const std::vector<std::string> left = existing ? std::vector<std::string>{"disk.img", "out.bin"}
                                                       : std::vector<std::string>{"disk.img"};
        EXPECT_EQ(names, left);  // no temporary file
        if (existing) {
            EXPECT_EQ(fixtures::ReadFile(OutPath()), (Bytes{'o', 'l', 'd'}));
        }
    }
}

}  // namespace
