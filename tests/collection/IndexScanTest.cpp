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

// Every disk of every kind of file that holds disks is taken by the name
// every command gives it: a zip's members that are disks (not the one that
// is none), an MMB file's formatted slots, a gzipped disk and a recorded
// one as the disk itself. A file that cannot be read at all is said so and
// holds nothing; the rest are all taken.
TEST_F(IndexScan, HoldsEveryDiskOfEveryKindOfFileAndGoesOnPastOneItCannotRead) {
    const std::filesystem::path held = Folder() / "held";
    fixtures::WriteHeldCollection(held);
    const Scanned scanned = Scan(Database(), {nelkor::Utf8Path(held)});
    ASSERT_EQ(scanned.Unreadable.size(), 1u);
    EXPECT_EQ(scanned.Unreadable[0].first, nelkor::Utf8Path(std::filesystem::absolute(held / "cut.ssd.gz")));
    EXPECT_NE(scanned.Unreadable[0].second.find("cut short"), std::string::npos) << scanned.Unreadable[0].second;
    EXPECT_EQ(scanned.Outcome.Unreadable, 1u);
    EXPECT_EQ(scanned.Outcome.Added, 4u);
    EXPECT_EQ(scanned.Outcome.Disks, 6u);
    const std::multiset<std::string> expected{
        "held/games.zip :elite\\.ssd :elite\\.ssd.$.ELITE",
        "held/games.zip :elite\\.ssd :elite\\.ssd.$.!BOOT",
        "held/games.zip :elite\\.ssd :elite\\.ssd.W.NOTES",
        "held/games.zip :tools\\.adf :tools\\.adf.$.Elite",
        "held/games.zip :tools\\.adf :tools\\.adf.$.Games",
        "held/games.zip :tools\\.adf :tools\\.adf.$.Games.Elite",
        "held/games.zip :tools\\.adf :tools\\.adf.$.Games.Notes",
        "held/shelf.mmb :1 :1.$.ELITE",
        "held/shelf.mmb :1 :1.$.!BOOT",
        "held/shelf.mmb :1 :1.W.NOTES",
        "held/shelf.mmb :3 :3.$.ELITE",
        "held/shelf.mmb :3 :3.$.!BOOT",
        "held/shelf.mmb :3 :3.W.NOTES",
        "held/games.ssd.gz  $.ELITE",
        "held/games.ssd.gz  $.!BOOT",
        "held/games.ssd.gz  W.NOTES",
        "held/games.hfe  $.ELITE",
        "held/games.hfe  $.!BOOT",
        "held/games.hfe  W.NOTES",
    };
    EXPECT_EQ(Entries(Database(), Folder()), expected);

    // The GAMES disk is one disk, whatever holds it.
    nelkor::Result<IndexDatabase> index = IndexDatabase::Open(nelkor::Utf8Path(Database()), IndexDatabase::Access::Read);
    ASSERT_TRUE(index) << index.Reason();
    const auto disks = nelkor::DuplicateDisks(*index);
    ASSERT_TRUE(disks) << disks.Reason();
    ASSERT_EQ(disks->size(), 1u);
    std::vector<std::string> copies;
    for (const nelkor::IndexedDisk& disk : disks->front().Copies) {
        copies.push_back(std::filesystem::path(disk.File).filename().string() + " " + disk.Disk);
    }
    EXPECT_EQ(copies, (std::vector<std::string>{"games.hfe ", "games.ssd.gz ", "shelf.mmb :3"}));
}

// A reader asks while a scan writes, and finds what the scan has
// committed, never waiting on it.
TEST_F(IndexScan, AReaderFindsWhatIsCommittedWhileTheScanWrites) {
    const std::filesystem::path many = Folder() / "many";
    std::filesystem::create_directories(many);
    for (int i = 0; i < 100; ++i) {
        const std::string name = "disk" + std::to_string(1000 + i);
        fixtures::WriteFile(many / (name + ".ssd"), fixtures::CollectionDfsDisk(name, static_cast<std::uint8_t>(i)));
    }
    nelkor::Result<IndexDatabase> index = IndexDatabase::Open(nelkor::Utf8Path(Database()), IndexDatabase::Access::Write);
    ASSERT_TRUE(index) << index.Reason();
    nelkor::ScanOptions options;
    options.FilesPerCommit = 16;
    std::vector<std::size_t> seen;  // entries found, at each look
    options.Progress = [&](const nelkor::ScanProgress& progress) {
        if (progress.FilesDone % 20 != 10) return;  // between commits: the writer holds its transaction open
        nelkor::Result<IndexDatabase> reader = IndexDatabase::Open(nelkor::Utf8Path(Database()), IndexDatabase::Access::Read);
        ASSERT_TRUE(reader) << reader.Reason();
        std::size_t found = 0;
        const nelkor::Result<void> asked = nelkor::FindEntries(*reader, {"ELITE"}, [&](const nelkor::IndexedEntry&) { ++found; });
        ASSERT_TRUE(asked) << asked.Reason();
        seen.push_back(found);
    };
    ASSERT_TRUE(nelkor::ScanIntoIndex(*index, {nelkor::Utf8Path(many)}, options));
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t look = 0; look < seen.size(); ++look) {
        // At least every whole batch of 16 files, each with one ELITE, and
        // nothing of the files not yet done (a commit a second after the
        // last, on a slow machine, may have taken in more).
        const std::size_t filesDone = 20 * look + 10;
        EXPECT_GE(seen[look], filesDone / 16 * 16) << "look " << look;
        EXPECT_LE(seen[look], filesDone) << "look " << look;
    }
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
