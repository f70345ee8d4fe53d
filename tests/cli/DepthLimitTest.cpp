// A chain of directories far deeper than any disk holds: tree, tree --json
// and extract-all list it down to the depth limit, name the directory they
// do not enter, fail with status 1, and stay within a small memory limit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>

#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;

constexpr std::uint32_t ChainDepth = 20'000;
constexpr std::uint64_t MemoryLimit = 256ull << 20;
constexpr std::uint64_t OutputLimit = 64ull << 20;  // a tree of every level would be gigabytes of text
constexpr const char* LevelName = "TenLetters";  // a full name: the longest paths
constexpr std::size_t Levels = 257;  // the root's entries and those of the 256 directories entered

std::uint32_t SectorOf(std::uint32_t level) { return 7 + 5 * level; }
constexpr std::uint32_t DataSector = 0;  // any bytes inside the image do

// Every directory of the chain holds the next one and a file of three bytes.
fixtures::Bytes Chain() {
    fixtures::Bytes image =
        fixtures::AdfsImage("Chain", {{LevelName, "DR", 0, 0, 0x500, SectorOf(0)}, {"File", "R", 0, 0, 3, DataSector}},
                            std::size_t{SectorOf(ChainDepth + 1)} * 256);
    for (std::uint32_t level = 0; level < ChainDepth; ++level) {
        fixtures::PutAdfsDirectory(image, SectorOf(level), LevelName, level == 0 ? 2 : SectorOf(level - 1),
                                   {{LevelName, "DR", 0, 0, 0x500, SectorOf(level + 1)}, {"File", "R", 0, 0, 3, DataSector}});
    }
    return image;
}

// A sector number as a detail line gives it.
std::string SectorText(std::size_t level) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", SectorOf(static_cast<std::uint32_t>(level)));
    return text;
}

// The path of the directory nested 257 levels down, the one not entered.
std::string DeepestPath() {
    std::string path = "$";
    for (std::size_t level = 0; level < Levels; ++level) path.append(".").append(LevelName);
    return path;
}

class DepthLimit : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (clitest::WhyNoMemoryLimit()) return;  // each test says why it is skipped
        scratch_ = new fixtures::ScratchFolder;
        fixtures::WriteFile(Image(), Chain());
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    void SetUp() override {
        if (const auto why = clitest::WhyNoMemoryLimit()) GTEST_SKIP() << *why;
    }

    static std::string Image() { return (*scratch_ / "chain.adf").string(); }
    static ProgramRun Run(const std::vector<std::string>& args) {
        clitest::RunPlace limited;
        limited.MemoryLimit = MemoryLimit;
        limited.FileSizeLimit = OutputLimit;
        return clitest::RunNelkorDisk(args, limited);
    }
    static std::string Refusal() {
        return DeepestPath() + ": directories nested deeper than 256 levels are not entered\n";
    }

    static fixtures::ScratchFolder* scratch_;
};

fixtures::ScratchFolder* DepthLimit::scratch_ = nullptr;

TEST_F(DepthLimit, TreeListsEverythingAboveTheLimit) {
    const ProgramRun run = Run({"tree", Image()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: " + Image() + ": " + Refusal());
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), static_cast<std::ptrdiff_t>(2 * Levels));
    EXPECT_TRUE(run.Out.starts_with("$.TenLetters  DR  00000000 00000000 000500 0007\n")) << run.Out.substr(0, 100);
    const std::string deepest = "\n" + DeepestPath() + "  DR  00000000 00000000 000500 " + SectorText(Levels - 1) + "\n" +
                                DeepestPath().substr(0, DeepestPath().size() - 10) + "File   R  00000000 00000000 000003 0000\n";
    EXPECT_NE(run.Out.find(deepest), std::string::npos);
    EXPECT_TRUE(run.Out.ends_with("\n$.File       R  00000000 00000000 000003 0000\n"));
}

TEST_F(DepthLimit, TreeJsonListsEverythingAboveTheLimit) {
    const ProgramRun run = Run({"tree", Image(), "--json"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: " + Image() + ": " + Refusal());
    const nlohmann::json tree = nlohmann::json::parse(run.Out);
    const nlohmann::json& entries = tree.at("entries");
    ASSERT_EQ(entries.size(), 2 * Levels);
    // Down the chain, then the files on the way back up.
    for (std::size_t level = 0; level < Levels; ++level) {
        EXPECT_EQ(entries[level].at("depth"), level);
        EXPECT_EQ(entries[level].at("is_directory"), true);
        EXPECT_EQ(entries[2 * Levels - 1 - level].at("depth"), level);
        EXPECT_EQ(entries[2 * Levels - 1 - level].at("name"), "File");
    }
    EXPECT_EQ(entries[Levels - 1].at("path"), DeepestPath());
    EXPECT_EQ(entries[Levels - 1].at("already_listed"), false);
}

TEST_F(DepthLimit, ExtractAllWritesEverythingAboveTheLimit) {
    const fixtures::ScratchFolder out;
    const ProgramRun run = Run({"extract-all", Image(), (out / "files").string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: " + Refusal() + "nelkor-disk: " + (out / "files").string() +
                           ": wrote " + std::to_string(Levels) + " files (" + std::to_string(3 * Levels) +
                           " bytes), 1 entry failed\n");
    std::filesystem::path folder = out / "files";
    for (std::size_t level = 0; level < Levels; ++level) {
        EXPECT_EQ(std::filesystem::file_size(folder / "File"), 3u) << level;
        folder /= LevelName;
    }
    EXPECT_FALSE(std::filesystem::exists(folder));  // the directory not entered has no folder
}

}  // namespace
