// The index's versions: an older one upgraded, a newer one refused by
// name, a database of something else refused.
#include <gtest/gtest.h>

#include "CollectionImages.h"
#include "IndexDump.h"
#include "collection/FolderWalk.h"
#include "collection/IndexSchema.h"
#include "collection/IndexScan.h"

namespace {

using collectiontest::DumpIndex;
using collectiontest::ExecuteOn;
using nelkor::IndexDatabase;

nelkor::Result<IndexDatabase> Open(const std::filesystem::path& database, IndexDatabase::Access access) {
    return IndexDatabase::Open(nelkor::Utf8Path(database), access);
}

// Builds a version 1 index by hand, opens it for writing to upgrade it, then scans the file it
// already lists. The reader's refusal has to be checked before the writer opens, since the upgrade
// ends that state.
TEST(IndexSchema, AnOlderIndexIsUpgradedAndItsFilesReadAgain) {
    const fixtures::ScratchFolder scratch;
    fixtures::WriteFile(scratch / "games.ssd", fixtures::CollectionDfsDisk("GAMES", 3));
    const std::filesystem::path database = scratch / "index.sqlite";
    // As the first version of the program left it, with a file it had read.
    ExecuteOn(database, std::string(nelkor::IndexSchemaSteps()[0]) +
                            "PRAGMA user_version = 1; PRAGMA application_id = " +
                            std::to_string(nelkor::IndexApplicationId) + ";");
    // The path must be spelled as the scan records it, absolute and in UTF-8; otherwise the scan
    // would count the file as added instead of changed.
    const std::string games = nelkor::Utf8Path(std::filesystem::absolute(scratch / "games.ssd"));
    ExecuteOn(database, "INSERT INTO files(path, size, modified) VALUES('" + games + "', " +
                            std::to_string(std::filesystem::file_size(scratch / "games.ssd")) + ", 0)");

    EXPECT_FALSE(Open(database, IndexDatabase::Access::Read));  // a reader does not upgrade
    nelkor::Result<IndexDatabase> index = Open(database, IndexDatabase::Access::Write);
    ASSERT_TRUE(index) << index.Reason();
    const auto outcome = nelkor::ScanIntoIndex(*index, {nelkor::Utf8Path(scratch / "games.ssd")}, {});
    ASSERT_TRUE(outcome) << outcome.Reason();
    EXPECT_EQ(outcome->Changed, 1u);  // read again for what version 2 adds
    const std::vector<std::string> rows = DumpIndex(database);
    // One row for each of the disk's three files.
    ASSERT_EQ(rows.size(), 3u);
    for (const std::string& row : rows) {
        // The inner rfind finds the last bar and the outer one the bar before it, so a row ending
        // "|1A2B|9F" gives "|1A2B|9F". The dump writes "-" for a missing value, and starting at
        // the bar lets "|-" catch either column.
        const std::string crcAndHash = row.substr(row.rfind('|', row.rfind('|') - 1));
        EXPECT_EQ(crcAndHash.find("|-"), std::string::npos) << "a CRC or hash missing: " << row;
    }
    // Once upgraded, the index opens for a reader, even while the writer is still open.
    EXPECT_TRUE(Open(database, IndexDatabase::Access::Read));
}

// Covers three refusals: a newer index, a database of another kind and a missing file. Each checks
// the exact reason, since that is what the user gets to read.
TEST(IndexSchema, RefusesANewerIndexAndADatabaseOfSomethingElse) {
    const fixtures::ScratchFolder scratch;
    const std::filesystem::path newer = scratch / "newer.sqlite";
    // The application id is the index's own, so the version, one above the current, is the only
    // ground for refusal.
    ExecuteOn(newer, "CREATE TABLE files(id INTEGER PRIMARY KEY); PRAGMA user_version = " +
                         std::to_string(nelkor::IndexSchemaVersion + 1) + "; PRAGMA application_id = " +
                         std::to_string(nelkor::IndexApplicationId) + ";");
    const std::string expected = "the index is of schema version " + std::to_string(nelkor::IndexSchemaVersion + 1) +
                                 ", newer than this program's " + std::to_string(nelkor::IndexSchemaVersion) +
                                 "; use a newer nelkor-disk, or name another index with --db";
    // Reader and writer must both refuse, and with the same words.
    for (const IndexDatabase::Access access : {IndexDatabase::Access::Write, IndexDatabase::Access::Read}) {
        const nelkor::Result<IndexDatabase> index = Open(newer, access);
        ASSERT_FALSE(index);
        EXPECT_EQ(index.Reason(), expected);
    }

    const std::filesystem::path other = scratch / "other.sqlite";
    // No application id is set, so SQLite leaves it at 0 and nothing marks the file as an index.
    ExecuteOn(other, "CREATE TABLE recipes(name TEXT)");
    const nelkor::Result<IndexDatabase> index = Open(other, IndexDatabase::Access::Write);
    ASSERT_FALSE(index);
    EXPECT_EQ(index.Reason(), "this is an SQLite database, but no index of nelkor-disk");
    EXPECT_EQ(DumpIndex(other).size(), 1u);  // untouched: the dump fails on its missing tables

    const nelkor::Result<IndexDatabase> missing = Open(scratch / "missing.sqlite", IndexDatabase::Access::Read);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Reason(), "no index here yet; make one with nelkor-disk index");
    // SQLite's plain open creates a missing file, so this makes sure that asking to read leaves
    // none behind.
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing.sqlite"));
}

}  // namespace
