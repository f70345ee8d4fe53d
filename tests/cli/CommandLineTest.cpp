// The command line as a whole: usage errors, images that cannot be read,
// --help and --version, and what reaches a terminal.
#include <gtest/gtest.h>

#include <filesystem>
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
    // gtest builds a new fixture object for each test, so both images are written afresh into that
    // test's own scratch folder. Nothing is written at missing.img, since a row that names
    // <missing> needs a path with no file.
    void SetUp() override {
        fixtures::WriteFile(scratch_ / "dfs.img", fixtures::WorkedDfsExample());
        fixtures::WriteFile(scratch_ / "adfs.adf", fixtures::WorkedAdfsExample());
    }

    // Marker words are replaced wherever they stand in the text, so the same method serves whole
    // arguments, parts of arguments such as <folder>/out, and the messages that a row expects.
    std::string Place(const std::string& word) const {
        const std::map<std::string, std::string> places{
            {"<dfs>", (scratch_ / "dfs.img").string()},
            {"<adfs>", (scratch_ / "adfs.adf").string()},
            {"<missing>", (scratch_ / "missing.img").string()},
            {"<folder>", scratch_.Path().string()},
        };
        std::string text = word;
        for (const auto& [name, path] : places) {
            // Each search starts again at the beginning of the text, so the loop ends only if no
            // path contains its own marker word.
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

// args and err keep their marker words in the table and are expanded when the row runs, since the
// paths belong to the running test's scratch folder.
struct Failure {
    std::vector<std::string> args;
    int status;
    std::string err;
};

// Status 2 alone does not imply this hint: the row that gives --dir for a DFS disk expects status
// 2 without it.
constexpr const char* UsageHint = "Run 'nelkor-disk --help' for usage.\n";

TEST_F(CommandLine, FailuresGiveTheirStatusAndOneClearMessage) {
    // The upper bound is 2^24 - 1, or 0xFFFFFF. The rows 16777216 and 0x1000000 are the same
    // number, one past it, once in each notation.
    const std::string notSector =
        " is not a sector number (0 to 16777215, decimal or hexadecimal with 0x)\n" + std::string(UsageHint);
    // Status 2 stands for arguments that cannot be accepted and status 1 for an image that cannot
    // be read. The rows with bad sector numbers use the ADFS image, because on a DFS image the
    // option itself is refused.
    const std::vector<Failure> failures{
        {{}, 2, "nelkor-disk: A subcommand is required\n" + std::string(UsageHint)},
        {{"list"}, 2, "nelkor-disk: IMAGE is required\n" + std::string(UsageHint)},
        {{"extract", "<dfs>"}, 2, "nelkor-disk: PATH is required\n" + std::string(UsageHint)},
        {{"list", "<missing>"}, 1, "nelkor-disk: <missing>: No such file or directory\n"},
        {{"tree", "<folder>"}, 1, "nelkor-disk: <folder>: Is a directory\n"},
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
    // The rows are an unknown command, an unknown option and a surplus word after a complete
    // command. Only the beginning and end of each message are checked, so the wording between them
    // is free.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"frobnicate"}, {"list", "<dfs>", "--bogus"}, {"list", "<dfs>", "extra"}}) {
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
        // The beginning checked above stops after extract. The later commands are looked for one
        // by one, so others may be listed around them without breaking this test.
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
        // The spaces on both sides make the match a whole word: "  extract " is not found in "
        // extract-all ", so each command needs its own mention.
        EXPECT_NE(help.Out.find("  " + command + " "), std::string::npos) << help.Out;
    }
}

TEST_F(CommandLine, AFailedWriteToStandardOutputIsReported) {
    if (const char* why = fixtures::FileSizeLimit::Unavailable()) GTEST_SKIP() << why;
    // The limit applies to the size of files, so standard output has to go to a file for its write
    // to fail.
    clitest::RunPlace full = clitest::WithOutputTo(scratch_ / "listing");
    // The expected message is 45 bytes with its line feed, which fits under 64.
    full.FileSizeLimit = 64;  // room for the message on standard error, not for the listing
    const ProgramRun run = RunNelkorDisk({"list", Place("<dfs>")}, full);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: standard output: File too large\n");
}

// A name can hold escape sequences: a terminal sees them as '?', a pipe as read.
TEST_F(CommandLine, ControlCharactersOfNamesReachATerminalAsQuestionMarks) {
    // The name is ten bytes, three of them control characters (ESC, ESC and BEL). Each becomes one
    // '?', so the text on the terminal keeps its width and its columns.
    const std::string name = "\x1B[2J\x1B]0;X\x07";  // clear the screen, retitle the window
    fixtures::WriteFile(scratch_ / "names.adf", fixtures::AdfsImage("T\x1B[31m", {{name, "R", 0, 0, 0, 0}}));
    const std::string image = (scratch_ / "names.adf").string();

    const ProgramRun piped = RunNelkorDisk({"list", image});
    EXPECT_EQ(piped.Out, "[ADFS] T\x1B[31m\n" + name + "   R  00000000 00000000 000000 0000\n");

    const std::optional<ProgramRun> onTerminal = clitest::RunNelkorDiskOnTerminal({"list", image});
    if (!onTerminal) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
    EXPECT_EQ(onTerminal->Status, 0);
    // A terminal turns each line feed into a carriage return and a line feed, hence \r\n here and
    // \n for the pipe.
    EXPECT_EQ(onTerminal->Out, "[ADFS] T?[31m\r\n?[2J?]0;X?   R  00000000 00000000 000000 0000\r\n");

    const std::optional<ProgramRun> failed = clitest::RunNelkorDiskOnTerminal({"extract", image, "nothing"});
    // The result is used without a check because the run above has already shown that there is a
    // terminal. Standard error reaches it too, so the message is found in Out.
    EXPECT_EQ(failed->Status, 1);
    EXPECT_EQ(failed->Out, "nelkor-disk: " + image + ": no entry 'nothing' in $, which holds: ?[2J?]0;X?\r\n");
}

// A line feed in a name forges no line on a terminal, in any command's text
// or message: each name is made safe where it is written. A pipe still gets
// every byte as read; JSON stays exact, and escapes DEL too.
TEST_F(CommandLine, ALineFeedInANameForgesNoLineOnATerminal) {
    const std::string name = "A\nB\x7F";
    const std::string title = "T\nX";
    const std::string past = "C\nD";  // runs past the image's end
    fixtures::WriteFile(scratch_ / "forged.adf", fixtures::AdfsImage(title, {{name, "R", 0, 0, 4, 2}, {past, "R", 0, 0, 0x900, 1}}));
    const std::string image = (scratch_ / "forged.adf").string();
    const std::string folder = (scratch_ / "out").string();

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{"list", image}, 0},
        {{"tree", image}, 0},
        {{"info", image}, 0},
        {{"extract", image, "nothing"}, 1},
        {{"show", image, "$.nothing"}, 1},
        {{"extract-all", image, folder}, 1},
    };
    // Builds the text a terminal should show from the piped text. Names are replaced first:
    // "A\nB\x7F" becomes "A?B?". If the line ends were changed first, the line feed inside a name
    // would change too and the raw name would no longer be found.
    const auto shown = [&](std::string text) {
        for (const auto& [raw, safe] : {std::pair{name, std::string("A?B?")}, {title, std::string("T?X")}, {past, std::string("C?D")}}) {
            for (std::size_t at = text.find(raw); at != std::string::npos; at = text.find(raw, at)) text.replace(at, raw.size(), safe);
        }
        std::string terminal;
        for (const char ch : text) terminal += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        return terminal;
    };
    for (const Case& c : cases) {
        // extract-all would report files left by an earlier run as existing, so the folder is
        // removed before the piped run and again before the terminal run. Both must start alike
        // for their messages to match.
        std::filesystem::remove_all(folder);
        const ProgramRun piped = RunNelkorDisk(c.args);
        EXPECT_EQ(piped.Status, c.status) << c.args.front() << piped.Err;
        // Each command is searched for the text it is expected to print: info for the title,
        // extract-all for the entry that fails, the others for the first entry's name.
        EXPECT_NE((piped.Out + piped.Err).find(c.args.front() == "info" ? title : c.args.front() == "extract-all" ? past : name),
                  std::string::npos)
            << c.args.front() << ": a pipe gets the name as read";
        std::filesystem::remove_all(folder);
        const std::optional<ProgramRun> onTerminal = clitest::RunNelkorDiskOnTerminal(c.args);
        if (!onTerminal) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
        EXPECT_EQ(onTerminal->Status, c.status) << c.args.front();
        // Standard output and error share the terminal; each reaches it whole.
        const std::string expected = shown(piped.Out) + shown(piped.Err);
        const std::string errFirst = shown(piped.Err) + shown(piped.Out);
        EXPECT_TRUE(onTerminal->Out == expected || onTerminal->Out == errFirst) << c.args.front() << "\n" << onTerminal->Out;
    }

    for (const std::string command : {"list", "tree", "info"}) {
        const ProgramRun json = RunNelkorDisk({command, image, "--json"});
        EXPECT_EQ(json.Status, 0) << command;
        EXPECT_EQ(json.Out.find('\x7F'), std::string::npos) << command;
        if (command != "info") {
            EXPECT_NE(json.Out.find("\"A\\nB\\u007f\""), std::string::npos) << command << json.Out;
        }
        // JSON gets no '?': the terminal shows the piped text with only its line ends changed.
        // Without a terminal the loop goes on, since the piped checks still count for the
        // remaining commands.
        const std::optional<ProgramRun> onTerminal = clitest::RunNelkorDiskOnTerminal({command, image, "--json"});
        if (!onTerminal) continue;
        std::string terminal;
        for (const char ch : json.Out) terminal += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(onTerminal->Out, terminal) << command;
    }
}

// Names are shown on a terminal in the machine's characters, 0x60 as '£',
// and a '£' typed back finds the name; --charset ascii shows '`'.
TEST_F(CommandLine, ATerminalShowsThePoundSignThatNamesHold) {
    fixtures::WriteFile(scratch_ / "pound.adf", fixtures::AdfsImage("`5", {{"Cost`", "R", 0, 0, 3, 2}}));
    const std::string image = (scratch_ / "pound.adf").string();
    const ProgramRun piped = RunNelkorDisk({"list", image});
    EXPECT_EQ(piped.Out.substr(0, 10), "[ADFS] `5\n");
    // C2 A3 is '£' in UTF-8, and it must find the entry whose stored name ends in 0x60. The option
    // -o - sends the file's three bytes to standard output.
    const ProgramRun typedBack = RunNelkorDisk({"extract", image, "Cost\xC2\xA3", "-o", "-"});
    EXPECT_EQ(typedBack.Status, 0) << typedBack.Err;
    EXPECT_EQ(typedBack.Out.size(), 3u);

    const std::optional<ProgramRun> onTerminal = clitest::RunNelkorDiskOnTerminal({"list", image});
    if (!onTerminal) GTEST_SKIP() << "this host gives a test no terminal of its own to read back";
    // The literal is split before the 5 because a hexadecimal escape takes every hexadecimal digit
    // after it, so \xA35 would be one escape. The 18 bytes are 7 for the tag and its space, 3 for
    // the title, 2 for the line end and 6 for the name.
    EXPECT_EQ(onTerminal->Out.substr(0, 18), "[ADFS] \xC2\xA3" "5\r\nCost\xC2\xA3");
    const std::optional<ProgramRun> ascii = clitest::RunNelkorDiskOnTerminal({"list", image, "--charset", "ascii"});
    EXPECT_EQ(ascii->Out.substr(0, 16), "[ADFS] `5\r\nCost`");
}

}  // namespace
