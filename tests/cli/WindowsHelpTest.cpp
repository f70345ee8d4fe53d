// Windows programs are asked for help with "/?" or "-?": nelkor-disk answers
// them as it answers --help, before a command or after it; after "--" they
// are names like any other word.
#include <gtest/gtest.h>

#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;

TEST(WindowsHelp, SlashOrDashQuestionMarkAsksForHelpAsHelpDoes) {
    struct Case {
        std::vector<std::string> Asked, AsHelp;
    };
    const Case cases[] = {
        {{"/?"}, {"--help"}},
        {{"-?"}, {"--help"}},
        {{"list", "/?"}, {"list", "--help"}},
        {{"extract-all", "-?"}, {"extract-all", "--help"}},
    };
    for (const Case& c : cases) {
        const std::string shown = testing::PrintToString(c.Asked);
        const ProgramRun asked = RunNelkorDisk(c.Asked);
        const ProgramRun help = RunNelkorDisk(c.AsHelp);
        EXPECT_EQ(asked.Status, 0) << shown;
        EXPECT_EQ(asked.Err, "") << shown;
        EXPECT_FALSE(asked.Out.empty()) << shown;
        EXPECT_EQ(asked.Out, help.Out) << shown;
    }
}

TEST(WindowsHelp, AfterTwoDashesTheyAreNames) {
    const fixtures::ScratchFolder scratch;
    fixtures::WriteFile(scratch / "dfs.img", fixtures::WorkedDfsExample());
    const std::string image = (scratch / "dfs.img").string();
    for (const std::string name : {"/?", "-?"}) {
        const ProgramRun run = RunNelkorDisk({"extract", image, "--", name});
        EXPECT_EQ(run.Status, 1) << name;
        EXPECT_EQ(run.Out, "") << name;
        EXPECT_NE(run.Err.find("no entry '" + name + "'"), std::string::npos) << run.Err;
    }
}

}  // namespace
