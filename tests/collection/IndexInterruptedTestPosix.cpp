// A scan killed part-way, at several moments, then run to its end, gives
// the index that one run to its end gives; and what it had committed is
// there while it runs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CollectionImages.h"
#include "IndexDump.h"
#include "collection/FolderWalk.h"
#include "collection/IndexScan.h"

namespace {

using collectiontest::DumpIndex;
using nelkor::IndexDatabase;

void ScanWhole(const std::filesystem::path& database, const std::filesystem::path& folder) {
    nelkor::Result<IndexDatabase> index = IndexDatabase::Open(nelkor::Utf8Path(database), IndexDatabase::Access::Write);
    ASSERT_TRUE(index) << index.Reason();
    ASSERT_TRUE(nelkor::ScanIntoIndex(*index, {nelkor::Utf8Path(folder)}, {}));
}

// Runs the scan in a child process that kills itself, as kill -9 would,
// once files have been written into the index (whether committed or not).
void ScanKilledAfter(const std::filesystem::path& database, const std::filesystem::path& folder, std::uint64_t files) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        nelkor::Result<IndexDatabase> index = IndexDatabase::Open(nelkor::Utf8Path(database), IndexDatabase::Access::Write);
        if (!index) _exit(2);
        nelkor::ScanOptions options;
        options.Threads = 3;
        options.FilesPerCommit = 64;
        options.Progress = [&](const nelkor::ScanProgress& progress) {
            if (progress.FilesDone >= files) raise(SIGKILL);
        };
        (void)nelkor::ScanIntoIndex(*index, {nelkor::Utf8Path(folder)}, options);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the scan ended before it was killed";
}

TEST(IndexInterrupted, AScanKilledPartWayThenCompletedGivesTheSameIndex) {
    const fixtures::ScratchFolder scratch;
    const std::filesystem::path folder = scratch / "disks";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 150; ++i) {
        const std::string name = "disk" + std::to_string(1000 + i);
        fixtures::WriteFile(folder / (name + ".ssd"), fixtures::CollectionDfsDisk(name, static_cast<std::uint8_t>(i)));
    }
    fixtures::WriteCollection(folder / "more");

    const std::filesystem::path whole = scratch / "whole.sqlite";
    ScanWhole(whole, folder);
    const std::vector<std::string> expected = DumpIndex(whole);
    ASSERT_EQ(expected.size(), 150u * 3 + 17);

    const std::filesystem::path stopped = scratch / "stopped.sqlite";
    ScanKilledAfter(stopped, folder, 1);
    ScanKilledAfter(stopped, folder, 70);   // after a commit, of 64 files
    const std::size_t kept = DumpIndex(stopped).size();
    EXPECT_GE(kept, 64u * 3);              // what was committed stays
    ScanKilledAfter(stopped, folder, 20);  // of what the next run reads
    EXPECT_GE(DumpIndex(stopped).size(), kept);
    ScanWhole(stopped, folder);
    EXPECT_EQ(DumpIndex(stopped), expected);
    // The lookups that the first runs dropped to fill the index quicker
    // are there again.
    EXPECT_EQ(collectiontest::LookupsOf(stopped), collectiontest::LookupsOf(whole));
    EXPECT_EQ(collectiontest::LookupsOf(whole).size(), 5u);
}

}  // namespace
