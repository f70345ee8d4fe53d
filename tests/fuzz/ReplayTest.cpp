// The inputs kept under fuzz/corpus/TARGET/ (a small corpus that reaches
// every branch a long run of the fuzzer reached, and every input that ever
// made the target fail) and every seed image, run through the same target
// bodies as the fuzzers.
#include <filesystem>

#include <gtest/gtest.h>

#include "Checks.h"
#include "FuzzTargets.h"
#include "ImageBuilder.h"
#include "SeedImages.h"

namespace nelkor::fuzz {

void PrintTo(const Target& target, std::ostream* out) { *out << target.Name; }

}  // namespace nelkor::fuzz

namespace {

using nelkor::fuzz::Target;

const std::filesystem::path Corpus = NELKOR_FUZZ_CORPUS;

class Replay : public ::testing::TestWithParam<Target> {};

std::string TargetName(const ::testing::TestParamInfo<Target>& target) { return std::string(target.param.Name); }

TEST_P(Replay, KeptInputs) {
    const std::filesystem::path folder = Corpus / GetParam().Name;
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no kept inputs for " << GetParam().Name;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const fixtures::Bytes bytes = fixtures::ReadFile(item.path());
        EXPECT_NO_THROW(GetParam().Run(bytes)) << item.path();
    }
}

TEST_P(Replay, SeedImages) {
    for (const auto& seed : nelkor::fuzz::SeedImages()) EXPECT_NO_THROW(GetParam().Run(seed.Bytes)) << seed.Name;
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(nelkor::fuzz::Targets()), TargetName);

TEST(Replay, EveryCorpusFolderNamesATarget) {
    if (!std::filesystem::exists(Corpus)) GTEST_SKIP() << "no inputs kept yet";
    for (const auto& item : std::filesystem::directory_iterator(Corpus)) {
        EXPECT_NO_THROW(nelkor::fuzz::FindTarget(item.path().filename().string())) << item.path();
    }
}

// The checks themselves fire: a fault would not slip past them.
TEST(Replay, ChecksCatchBrokenPromises) {
    EXPECT_THROW(nelkor::fuzz::Require(false, "a broken promise"), nelkor::fuzz::BrokenPromise);
    EXPECT_THROW(nelkor::fuzz::RequireText(std::string(1, '\0'), 10, "no NUL"), nelkor::fuzz::BrokenPromise);
    EXPECT_THROW(nelkor::fuzz::RequireText("\x80", 10, "seven bits"), nelkor::fuzz::BrokenPromise);
}

}  // namespace
