// What is the same on every host: lines end with a line feed alone, bytes
// extracted to standard output arrive unchanged, arguments and paths are
// UTF-8 whatever the code page, a path that begins with a slash is a path,
// and a reader that goes away ends the program quietly, as a broken pipe
// ends it on a POSIX host.
#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

class HostConventions : public testing::Test {
protected:
    void SetUp() override { fixtures::WriteFile(ImagePath(), fixtures::WorkedDfsExample(0x1000)); }
    std::string ImagePath() const { return Utf8(scratch_ / "dfs.img"); }

    fixtures::ScratchFolder scratch_;
};

TEST_F(HostConventions, TextLinesEndWithALineFeedAlone) {
    struct Case {
        std::vector<std::string> args;
        bool onError;  // the text goes to standard error
    };
    const Case cases[] = {
        {{"list", ImagePath()}, false},           {{"list", ImagePath(), "--json"}, false},
        {{"tree", ImagePath()}, false},           {{"tree", ImagePath(), "--json"}, false},
        {{"--help"}, false},                      {{"extract", ImagePath(), "$.NONE"}, true},
        {{"list", ImagePath(), "--bogus"}, true},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunNelkorDisk(c.args);
        const std::string& text = c.onError ? run.Err : run.Out;
        const std::string shown = testing::PrintToString(c.args);
        ASSERT_FALSE(text.empty()) << shown;
        EXPECT_EQ(text.find('\r'), std::string::npos) << shown;
        EXPECT_EQ(text.back(), '\n') << shown;
    }
}

TEST_F(HostConventions, ExtractedBytesReachStandardOutputUnchanged) {
    const Bytes awkward{0x0A, 0x0D, 0x0A, 0x1A, 0x00, 0x0D, 0xFF, 0x80, 0x0A};
    Bytes image = fixtures::DfsImage("BYTES", {{"DATA", '$', false, 0, 0, 9, 2}}, 0x300);
    fixtures::Put(image, 0x200, awkward);
    fixtures::WriteFile(scratch_ / "bytes.img", image);
    const ProgramRun run = RunNelkorDisk({"extract", Utf8(scratch_ / "bytes.img"), "$.DATA", "-o", "-"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, std::string(awkward.begin(), awkward.end()));
}

TEST_F(HostConventions, ArgumentsAndPathsAreUtf8) {
    const fs::path folder = scratch_.Path() / fs::path(u8"Ordnér");
    fs::create_directory(folder);
    const fs::path image = folder / fs::path(u8"Spielé.ssd");
    fixtures::WriteFile(image, fixtures::WorkedDfsExample(0x1000));

    const ProgramRun listed = RunNelkorDisk({"list", Utf8(image)});
    EXPECT_EQ(listed.Status, 0) << listed.Err;
    EXPECT_TRUE(listed.Out.starts_with("[DFS] UTILITY DISK\n")) << listed.Out;

    const fs::path target = folder / fs::path(u8"Dätei.bin");
    const ProgramRun extracted = RunNelkorDisk({"extract", Utf8(image), "W.DATA", "-o", Utf8(target)});
    EXPECT_EQ(extracted.Status, 0) << extracted.Err;
    EXPECT_EQ(fixtures::ReadFile(target).size(), 0x200u);

    const fs::path into = folder / fs::path(u8"Ausgabé");
    const ProgramRun all = RunNelkorDisk({"extract-all", Utf8(image), Utf8(into)});
    EXPECT_EQ(all.Status, 1);  // $.LOADER runs past this short image
    EXPECT_TRUE(fs::is_regular_file(into / "W.DATA")) << all.Err;
    EXPECT_TRUE(all.Err.ends_with(Utf8(into) + ": wrote 1 file (512 bytes), 1 entry failed\n")) << all.Err;

    const std::string missing = Utf8(folder / fs::path(u8"Fehlé.ssd"));
    EXPECT_EQ(RunNelkorDisk({"list", missing}).Err, "nelkor-disk: " + missing + ": No such file or directory\n");
}

// Not an option, as "/json" would read where options may begin with a slash:
// a path from the root, which names no image here.
TEST_F(HostConventions, AnArgumentBeginningWithASlashIsAPath) {
    const ProgramRun run = RunNelkorDisk({"tree", "/json"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: /json: No such file or directory\n");
    EXPECT_EQ(run.Out, "");
}

// Also when the parent ignores the signal that ends such a program.
TEST_F(HostConventions, AReaderThatGoesAwayEndsTheProgramQuietly) {
    for (const clitest::PipeSignal signal : {clitest::PipeSignal::Default, clitest::PipeSignal::Ignored}) {
        for (const std::string command : {"list", "tree"}) {
            const ProgramRun run = clitest::RunNelkorDiskIntoClosedPipe({command, ImagePath()}, signal);
            const std::string shown = command + (signal == clitest::PipeSignal::Ignored ? ", signal ignored" : "");
            EXPECT_EQ(run.Status, 128 + 13) << shown;  // as SIGPIPE ends a program in a POSIX shell
            EXPECT_EQ(run.Err, "") << shown;
        }
    }
}

}  // namespace
