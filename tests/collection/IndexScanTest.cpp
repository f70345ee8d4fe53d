// The scan that fills the index, on a collection built in code: every
// entry once, with its file, disk and path; nothing changed by a second
// run; a file changed, added and removed picked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CollectionImages.h"
#include "IndexDump.h"
#include "collection/FolderWalk.h"
#include "collection/IndexQueries.h"
#include "collection/IndexScan.h"

namespace {

using collectiontest::DumpIndex;
using nelkor::IndexDatabase;

struct Scanned {
    nelkor::ScanOutcome Outcome;
    std::vector<std::pair<std::string, std::string>> Unreadable;
};

Scanned Scan(const std::filesystem::path& database, const std::vector<std::string>& paths, bool rehash = false) {
    nelkor::Result<IndexDatabase> index = IndexDatabase::Open(nelkor::Utf8Path(database), IndexDatabase::Access::Write);
    EXPECT_TRUE(index) << index.Reason();
    Scanned scanned;
    nelkor::ScanOptions options;
    options.Rehash = rehash;
    options.Unreadable = [&](const std::string& path, const std::string& reason) {
        scanned.Unreadable.emplace_back(path, reason);
    };
    const nelkor::Result<nelkor::ScanOutcome> outcome = nelkor::ScanIntoIndex(*index, paths, options);
    EXPECT_TRUE(outcome) << outcome.Reason();
    if (outcome) scanned.Outcome = *outcome;
    return scanned;
}

// (file below the folder, disk, path) of every indexed entry.
std::multiset<std::string> Entries(const std::filesystem::path& database, const std::filesystem::path& folder) {
    nelkor::Result<IndexDatabase> index = IndexDatabase::Open(nelkor::Utf8Path(database), IndexDatabase::Access::Read);
    EXPECT_TRUE(index) << index.Reason();
    std::multiset<std::string> entries;
    const std::string base = nelkor::Utf8Path(std::filesystem::absolute(folder)) + "/";
    const nelkor::Result<void> asked = nelkor::FindEntries(*index, {}, [&](const nelkor::IndexedEntry& entry) {
        std::string file = entry.File.substr(base.size());
        std::replace(file.begin(), file.end(), '\\', '/');
        entries.insert(file + " " + entry.Disk + " " + entry.Path);
    });
    EXPECT_TRUE(asked) << asked.Reason();
    return entries;
}

class IndexScan : public testing::Test {
protected:
    IndexScan() { fixtures::WriteCollection(Folder()); }
    std::filesystem::path Folder() const { return scratch_ / "disks"; }
    std::filesystem::path Database() const { return scratch_ / "index.sqlite"; }
    std::string Named(const std::string& below) const { return nelkor::Utf8Path(Folder() / below); }

    fixtures::ScratchFolder scratch_;
};

TEST_F(IndexScan, HoldsEveryEntryOnceWithItsFileDiskAndPath) {
    const Scanned scanned = Scan(Database(), {nelkor::Utf8Path(Folder())});
    EXPECT_EQ(scanned.Unreadable.size(), 0u);
    EXPECT_EQ(scanned.Outcome.Added, 5u);  // notes.txt too, so that it is not read again; it has no disk
    EXPECT_EQ(scanned.Outcome.Disks, 5u);
    const std::multiset<std::string> expected{
        "games.ssd  $.ELITE",           "games.ssd  $.!BOOT",           "games.ssd  W.NOTES",
        "more/copy.dat  $.ELITE",       "more/copy.dat  $.!BOOT",       "more/copy.dat  W.NOTES",
        "more/two.dsd :0 :0.$.ELITE",    "more/two.dsd :0 :0.$.!BOOT",    "more/two.dsd :0 :0.W.NOTES",
        "more/two.dsd :2 :2.$.ELITE",    "more/two.dsd :2 :2.$.!BOOT",    "more/two.dsd :2 :2.W.NOTES",
        "tools.adf  $.Elite",           "tools.adf  $.Games",           "tools.adf  $.Games.Elite",
        "tools.adf  $.Games.Notes",
    };
    EXPECT_EQ(Entries(Database(), Folder()), expected);
}

TEST_F(IndexScan, ASecondRunChangesNothing) {
    Scan(Database(), {nelkor::Utf8Path(Folder())});
    const std::vector<std::string> first = DumpIndex(Database());
    const Scanned again = Scan(Database(), {nelkor::Utf8Path(Folder())});
    EXPECT_EQ(again.Outcome.Unchanged, 5u);
    EXPECT_EQ(again.Outcome.Added + again.Outcome.Changed + again.Outcome.Removed, 0u);
    EXPECT_EQ(DumpIndex(Database()), first);

    const Scanned rehashed = Scan(Database(), {nelkor::Utf8Path(Folder())}, true);
    EXPECT_EQ(rehashed.Outcome.Changed, 5u);
    EXPECT_EQ(DumpIndex(Database()), first);
}

TEST_F(IndexScan, PicksUpAFileChangedAddedAndRemoved) {
    Scan(Database(), {nelkor::Utf8Path(Folder())});
    fixtures::WriteFile(Folder() / "games.ssd", fixtures::CollectionDfsDisk("CHANGED", 7));
    fixtures::WriteFile(Folder() / "more" / "new.ssd", fixtures::CollectionDfsDisk("NEW", 9));
    std::filesystem::remove(Folder() / "tools.adf");
    std::filesystem::last_write_time(Folder() / "games.ssd",
                                     std::filesystem::last_write_time(Folder() / "games.ssd") + std::chrono::seconds(5));
    const Scanned scanned = Scan(Database(), {nelkor::Utf8Path(Folder())});
    EXPECT_EQ(scanned.Outcome.Added, 1u);
    EXPECT_EQ(scanned.Outcome.Changed, 1u);
    EXPECT_EQ(scanned.Outcome.Removed, 1u);
    EXPECT_EQ(scanned.Outcome.Unchanged, 3u);

    const std::multiset<std::string> entries = Entries(Database(), Folder());
    EXPECT_EQ(entries.count("more/new.ssd  $.ELITE"), 1u);
    EXPECT_EQ(entries.count("games.ssd  $.ELITE"), 1u);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const std::string& e) { return e.starts_with("tools.adf"); }), 0);

    // Run afresh into a new index, the same collection gives the same rows.
    const std::filesystem::path fresh = Database().parent_path() / "fresh.sqlite";
    Scan(fresh, {nelkor::Utf8Path(Folder())});
    EXPECT_EQ(DumpIndex(Database()), DumpIndex(fresh));
}

// A scan of one folder leaves what another put in the index; a file named
// that cannot be read is said so, and the rest are still taken.
TEST_F(IndexScan, KeepsWhatOtherPathsPutThereAndGoesOnPastAFileItCannotRead) {
    Scan(Database(), {Named("more")});
    const Scanned scanned = Scan(Database(), {Named("games.ssd"), Named("missing.ssd")});
    ASSERT_EQ(scanned.Unreadable.size(), 1u);
    EXPECT_EQ(scanned.Unreadable[0].first, Named("missing.ssd"));
    EXPECT_EQ(scanned.Outcome.Added, 1u);
    EXPECT_EQ(scanned.Outcome.Removed, 0u);
    const std::multiset<std::string> entries = Entries(Database(), Folder());
    EXPECT_EQ(entries.size(), 12u);  // copy.dat, both sides of two.dsd, games.ssd
}

// A file named is taken whatever it holds, read by the old rule as DFS; one
// found in a folder only when it is a disk by its content.
TEST_F(IndexScan, TakesAFileNamedWhateverItHolds) {
    Scan(Database(), {Named("notes.txt")});
    const std::vector<std::string> rows = DumpIndex(Database());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("notes.txt|"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("||DFS|linear|"), std::string::npos) << rows[0];
}

}  // namespace
