// A POSIX file name is any bytes, and need not be UTF-8: where the JSON of
// several images or of the index names such a file, each byte that is not
// UTF-8 is written as U+FFFD, and the document is still JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CollectionImages.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;

TEST(ForeignNames, AFileNameThatIsNotUtf8IsWrittenIntoJsonAsReplacement) {
    const fixtures::ScratchFolder scratch;
    const std::filesystem::path folder = scratch / "disks";
    std::filesystem::create_directories(folder);
    fixtures::WriteFile(folder / "caf\xE9.ssd", fixtures::CollectionDfsDisk("LATIN", 3));  // é in Latin-1
    const std::string database = (scratch / "index.sqlite").string();
    ASSERT_EQ(RunNelkorDisk({"index", folder.string(), "--db", database}).Status, 0);

    const std::string replaced = "caf\xEF\xBF\xBD.ssd";  // U+FFFD in UTF-8
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", folder.string(), "--json"},
                                                 std::vector<std::string>{"find", "ELITE", "--db", database, "--json"}}) {
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << args.front() << ": " << run.Err;
        const nlohmann::json document = nlohmann::json::parse(run.Out, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << args.front() << ": " << run.Out;
        const std::string named = document.at(args.front() == "list" ? "image" : "file").get<std::string>();
        EXPECT_TRUE(named.ends_with(replaced)) << args.front() << ": " << named;
    }
}

}  // namespace
