// The command line as a whole: usage errors, images that cannot be read,
// --help and --version, and what reaches a terminal.
#include <gtest/gtest.h>

#include <map>

#include "FileSizeLimit.h"
#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;

// A row's arguments name these places by the words <dfs>, <adfs>, <missing>
// and <folder>.
class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteFile(scratch_ / "dfs.img", fixtures::WorkedDfsExample());
        fixtures::WriteFile(scratch_ / "adfs.adf", fixtures::WorkedAdfsExample());
    }

    std::string Place(const std::string& word) const {
        const std::map<std::string, std::string> places{
            {"<dfs>", (scratch_ / "dfs.img").string()},
            {"<adfs>", (scratch_ / "adfs.adf").string()},
            {"<missing>", (scratch_ / "missing.img").string()},
            {"<folder>", scratch_.Path().string()},
        };
        std::string text = word;
        for (const auto& [name, path] : places) {
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name)) text.replace(at, name.size(), path);
        }
        return text;
    }

    ProgramRun Run(const std::vector<std::string>& words) const {
        std::vector<std::string> args;
        for (const std::string& word : words) args.push_back(Place(word));
        return RunNelkorDisk(args);
    }

    fixtures::ScratchFolder scratch_;
};

struct Failure {
    std::vector<std::string> args;
    int status;
    std::string err;
};

constexpr const char* UsageHint = "Run 'nelkor-disk --help' for usage.\n";

TEST_F(CommandLine, FailuresGiveTheirStatusAndOneClearMessage) {
    const std::string notSector =
        " is not a sector number (0 to 16777215, decimal or hexadecimal with 0x)\n" + std::string(UsageHint);
    const std::vector<Failure> failures{
        {{}, 2, "nelkor-disk: A subcommand is required\n" + std::string(UsageHint)},
        {{"list"}, 2, "nelkor-disk: IMAGE is required\n" + std::string(UsageHint)},
        {{"extract", "<dfs>"}, 2, "nelkor-disk: PATH is required\n" + std::string(UsageHint)},
        {{"list", "<missing>"}, 1, "nelkor-disk: <missing>: No such file or directory\n"},
        {{"show", "<folder>", "$.LOADER"}, 1, "nelkor-disk: <folder>: Is a directory\n"},
        {{"extract", "<missing>", "$.LOADER"}, 1, "nelkor-disk: <missing>: No such file or directory\n"},
        {{"extract-all", "<missing>", "<folder>/out"}, 1, "nelkor-disk: <missing>: No such file or directory\n"},
        {{"info", "<missing>"}, 1, "nelkor-disk: <missing>: No such file or directory\n"},
        {{"list", "<dfs>", "--dir", "7"}, 2, "nelkor-disk: <dfs>: --dir lists ADFS directories, and this is a DFS disk\n"},
        {{"list", "<adfs>", "--dir", "7x"}, 2, "nelkor-disk: --dir: '7x'" + notSector},
        {{"list", "<adfs>", "--dir", "-1"}, 2, "nelkor-disk: --dir: '-1'" + notSector},
        {{"list", "<adfs>", "--dir", "16777216"}, 2, "nelkor-disk: --dir: '16777216'" + notSector},
        {{"list", "<adfs>", "--dir", "0x1000000"}, 2, "nelkor-disk: --dir: '0x1000000'" + notSector},
        {{"list", "<adfs>", "--dir", "0x"}, 2, "nelkor-disk: --dir: '0x'" + notSector},
        {{"list", "<adfs>", "--dir", " 7"}, 2, "nelkor-disk: --dir: ' 7'" + notSector},
    };
    for (const Failure& failure : failures) {
        const ProgramRun run = Run(failure.args);
        const std::string shown = testing::PrintToString(failure.args);
        EXPECT_EQ(run.Status, failure.status) << shown;
        EXPECT_EQ(run.Err, Place(failure.err)) << shown;
        EXPECT_EQ(run.Out, "") << shown;
    }
}

TEST_F(CommandLine, UnknownWordsAreUsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"frobnicate"}, {"list", "<dfs>", "--bogus"}, {"show", "<dfs>", "$.LOADER", "extra"}}) {
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.Status, 2) << testing::PrintToString(args);
        EXPECT_TRUE(run.Err.starts_with("nelkor-disk: ")) << run.Err;
        EXPECT_TRUE(run.Err.ends_with(UsageHint)) << run.Err;
    }
}

// A mistyped command is named, with the commands there are.
TEST_F(CommandLine, AnUnknownCommandIsNamedWithTheCommands) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"bogus"}, {"bogus", "<dfs>"}}) {
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.starts_with("nelkor-disk: unknown command 'bogus'; the commands are: list, tree, extract, "))
            << run.Err;
        for (const std::string command : {"extract-all", "info"}) EXPECT_NE(run.Err.find(", " + command), std::string::npos);
        EXPECT_TRUE(run.Err.ends_with(UsageHint)) << run.Err;
    }
}

TEST_F(CommandLine, HelpAndVersionSucceedOnStandardOutput) {
    const ProgramRun version = Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "nelkor-disk 1.0.0\n");

    for (const std::string command : {"list", "tree", "extract", "extract-all", "info", "show", "check-inf"}) {
        const ProgramRun help = Run({command, "--help"});
        EXPECT_EQ(help.Status, 0) << command;
        EXPECT_NE(help.Out.find("Usage: nelkor-disk " + command), std::string::npos) << help.Out;
        EXPECT_EQ(help.Err, "");
    }
    const ProgramRun extractHelp = Run({"extract", "--help"});
    EXPECT_NE(extractHelp.Out.find("a dot within a name is written \\. and a backslash \\\\"), std::string::npos)
        << extractHelp.Out;
    const ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const std::string command : {"list", "tree", "extract", "extract-all", "info", "show", "check-inf"}) {
        EXPECT_NE(help.Out.find("  " + command + " "), std::string::npos) << help.Out;
    }
}

TEST_F(CommandLine, AFailedWriteToStandardOutputIsReported) {
    if (const char* why = fixtures::FileSizeLimit::Unavailable()) GTEST_SKIP() << why;
    clitest::RunPlace full = clitest::WithOutputTo(scratch_ / "listing");
    full.FileSizeLimit = 64;  // room for the message on standard error, not for the listing
    const ProgramRun run = RunNelkorDisk({"list", Place("<dfs>")}, full);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: standard output: File too large\n");
}

// A name can hold escape sequences: a terminal sees them as '?', a pipe as read.
TEST_F(CommandLine, ControlCharactersOfNamesReachATerminalAsQuestionMarks) {
    const std::string name = "\x1B[2J\x1B]0;X\x07";  // clear the screen, retitle the window
    fixtures::WriteFile(scratch_ / "names.adf", fixtures::AdfsImage("T\x1B[31m", {{name, "R", 0, 0, 0, 0}}));
    const std::string image = (scratch_ / "names.adf").string();

    const ProgramRun piped = RunNelkorDisk({"list", image});
    EXPECT_EQ(piped.Out, "[ADFS] T\x1B[31m\n" + name + "   R  00000000 00000000 000000 0000\n");

    const std::optional<ProgramRun> onTerminal = clitest::RunNelkorDiskOnTerminal({"list", image});
    if (!onTerminal) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
    EXPECT_EQ(onTerminal->Status, 0);
    EXPECT_EQ(onTerminal->Out, "[ADFS] T?[31m\r\n?[2J?]0;X?   R  00000000 00000000 000000 0000\r\n");

    const std::optional<ProgramRun> failed = clitest::RunNelkorDiskOnTerminal({"extract", image, "nothing"});
    EXPECT_EQ(failed->Status, 1);
    EXPECT_EQ(failed->Out, "nelkor-disk: " + image + ": no entry 'nothing' in $, which holds: ?[2J?]0;X?\r\n");
}

}  // namespace
