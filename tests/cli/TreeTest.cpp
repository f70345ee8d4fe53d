// nelkor-disk tree: every reachable entry once, however the directories loop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContainerBuilder.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using fixtures::Bytes;

// Root -> A (7) and a file; A holds itself, B (12) and the root; B holds A.
Bytes LoopingDisk() {
    Bytes image = fixtures::AdfsImage("Loops", {{"A", "DLR", 0, 0, 0x500, 7}, {"Top", "WR", 0x1900, 0x8023, 0x40, 30}},
                                      0x2000);
    fixtures::PutAdfsDirectory(image, 7, "A", 2,
                               {{"Self", "DR", 0, 0, 0x500, 7}, {"B  ", "DR", 0, 0, 0x500, 12}, {"Root", "DR", 0, 0, 0x500, 2}});
    fixtures::PutAdfsDirectory(image, 12, "B", 7, {{"BackToA", "DR", 0, 0, 0x500, 7}, {"Data", "R", 1, 2, 3, 31}});
    return image;
}

ProgramRun Tree(const Bytes& image, bool json, const std::string& name = "disk.img") {
    const fixtures::ScratchFolder scratch;
    fixtures::WriteFile(scratch / name, image);
    std::vector<std::string> args{"tree", (scratch / name).string()};
    if (json) args.push_back("--json");
    return clitest::RunNelkorDisk(args);
}

TEST(Tree, EntersEveryDirectoryOnceAndNotesTheOthers) {
    const ProgramRun run = Tree(LoopingDisk(), false);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out,
              "$.A        DLR  00000000 00000000 000500 0007\n"
              "$.A.Self    DR  00000000 00000000 000500 0007  (already listed)\n"
              "$.A.B       DR  00000000 00000000 000500 000C\n"
              "$.A.B.BackToA  DR  00000000 00000000 000500 0007  (already listed)\n"
              "$.A.B.Data   R  00000001 00000002 000003 001F\n"
              "$.A.Root    DR  00000000 00000000 000500 0002  (already listed)\n"
              "$.Top       WR  00001900 00008023 000040 001E\n");
}

TEST(Tree, DfsListsTheCatalogueWithNamesAsPaths) {
    const ProgramRun run = Tree(fixtures::WorkedDfsExample(), false);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out,
              "$.LOADER     L  00FF1900 00FF8023 012345 0102\n"
              "W.DATA          00003000 00003000 000200 000A\n");
}

TEST(Tree, JsonGivesPathsDepthsAndWhichDirectoriesWereListedBefore) {
    const ProgramRun run = Tree(LoopingDisk(), true);
    ASSERT_EQ(run.Status, 0);
    const nlohmann::json tree = nlohmann::json::parse(run.Out);
    EXPECT_EQ(tree["format"], "ADFS");
    EXPECT_EQ(tree["title"], "Loops");
    struct Step {
        std::string path;
        int depth;
        bool alreadyListed;
    };
    const std::vector<Step> expected{{"$.A", 0, false},         {"$.A.Self", 1, true}, {"$.A.B", 1, false},
                                     {"$.A.B.BackToA", 2, true}, {"$.A.B.Data", 2, false}, {"$.A.Root", 1, true},
                                     {"$.Top", 0, false}};
    ASSERT_EQ(tree["entries"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const nlohmann::json& entry = tree["entries"][i];
        EXPECT_EQ(entry["path"], expected[i].path);
        EXPECT_EQ(entry["depth"], expected[i].depth);
        EXPECT_EQ(entry["already_listed"], expected[i].alreadyListed);
    }
    EXPECT_EQ(tree["entries"][2]["name"], "B  ");
    EXPECT_EQ(tree["entries"][4]["length"], 3);
}

// A document as the program writes it: dump(2), DEL escaped inside strings.
std::string Written(const nlohmann::ordered_json& document) {
    std::string text;
    for (const char ch : document.dump(2)) text += ch == '\x7F' ? std::string("\\u007f") : std::string(1, ch);
    return text + "\n";
}

// Names holding every character that JSON escapes, DEL, quotes and
// backslashes, in a file and in a directory's path.
Bytes DiskOfOddNames() {
    Bytes image = fixtures::AdfsImage("T\"it\\le\x7F", {{"Dir\x01\t\"", "DLR", 0, 0, 0x500, 7}, {"a\b\f\x1F\x7F\\", "WR", 1, 2, 3, 30}},
                                      0x2000);
    fixtures::PutAdfsDirectory(image, 7, "In\n", 2, {{"x\x0B\x0E\x10", "R", 0xFFFFFFFF, 0x80000000, 0x00FFFFFF, 31}});
    return image;
}

// The JSON is written as the walk goes, and is the document that a whole
// dump indented by two gives: on an empty disk, on two drives, through
// loops, with names that must be escaped, and on a file of several disks.
TEST(Tree, JsonIsOneIndentedDocument) {
    struct Disk {
        std::string name;
        Bytes image;
        std::size_t entries;
    };
    const std::vector<Disk> disks{
        {"disk.img", LoopingDisk(), 7},
        {"empty.adf", fixtures::AdfsImage("Empty", {}), 0},
        {"disk.ssd", fixtures::WorkedDfsExample(), 2},
        {"disk.dsd", fixtures::InterleaveDfs(fixtures::DfsSide("ZERO", '$', 7), fixtures::DfsSide("TWO", 'B', 11)), 8},
        {"odd.adf", DiskOfOddNames(), 3},
        {"disks.zip",
         fixtures::ZipArchive({fixtures::StoredPart("one.adf", LoopingDisk()),
                               fixtures::DeflatedPart("two\x7F.ssd", fixtures::WorkedDfsExample()),
                               fixtures::StoredPart("caf\xC3\xA9.ssd", fixtures::WorkedDfsExample())})
             .File,
         11},
    };
    for (const Disk& disk : disks) {
        const ProgramRun run = Tree(disk.image, true, disk.name);
        ASSERT_EQ(run.Status, 0) << disk.name << run.Err;
        const nlohmann::ordered_json tree = nlohmann::ordered_json::parse(run.Out);
        EXPECT_EQ(run.Out, Written(tree)) << disk.name;
        EXPECT_EQ(tree["entries"].size(), disk.entries) << disk.name;
    }
}

}  // namespace
