// The questions put to an index of a known collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "CollectionImages.h"
#include "collection/FolderWalk.h"
#include "collection/IndexQueries.h"
#include "collection/IndexScan.h"

namespace {

using nelkor::IndexDatabase;

// Gives each test its own scratch collection, scanned into a new index that is then opened for
// reading only. Tests ask through Find, which turns hits into short strings, or through Index.
class IndexQueries : public testing::Test {
protected:
    // The checks are EXPECT because the fatal ASSERT forms return from the function, which a
    // constructor does not allow. The scan has to finish before the index is opened for reading,
    // so that every query sees the whole collection.
    IndexQueries() {
        fixtures::WriteCollection(scratch_ / "disks");
        const std::string database = nelkor::Utf8Path(scratch_ / "index.sqlite");
        nelkor::Result<IndexDatabase> writing = IndexDatabase::Open(database, IndexDatabase::Access::Write);
        EXPECT_TRUE(writing) << writing.Reason();
        EXPECT_TRUE(nelkor::ScanIntoIndex(*writing, {nelkor::Utf8Path(scratch_ / "disks")}, {}));
        index_.emplace(IndexDatabase::Open(database, IndexDatabase::Access::Read));
        EXPECT_TRUE(*index_) << index_->Reason();
    }

    // "file disk path" of each hit, the file below the collection's folder.
    std::vector<std::string> Find(const nelkor::EntryQuery& query) {
        // Hits keep the order in which the query reports them, and the tests compare whole
        // vectors, so order is checked too. A file that is itself the disk has an empty disk name,
        // hence the two spaces in "games.ssd  $.ELITE".
        std::vector<std::string> hits;
        const auto asked = nelkor::FindEntries(**index_, query, [&](const nelkor::IndexedEntry& entry) {
            hits.push_back(Below(entry.File) + " " + entry.Disk + " " + entry.Path);
        });
        EXPECT_TRUE(asked) << asked.Reason();
        return hits;
    }

    std::string Below(const std::string& file) const {
        // The relative path is worked out from the text of both paths, so the base must be
        // absolute like the file names in the index. Separators then become '/', to let one
        // expected list serve each platform.
        std::string below = nelkor::Utf8Path(std::filesystem::path(nelkor::HostPath(file)).lexically_relative(
            std::filesystem::absolute(scratch_ / "disks")));
        std::replace(below.begin(), below.end(), '\\', '/');
        return below;
    }

    const IndexDatabase& Index() const { return **index_; }

    // Members are destroyed in reverse order, so index_ closes the database before scratch_ goes.
    // Keep scratch_ declared first.
    fixtures::ScratchFolder scratch_;
    // Optional because the index can be opened only after the constructor has scanned; hence the
    // double dereference, once for the optional and once for the Result.
    std::optional<nelkor::Result<IndexDatabase>> index_;
};

TEST_F(IndexQueries, FindsByNameOrPathWithWildcardsAndDetails) {
    struct Case {
        const char* what;
        nelkor::EntryQuery query;
        std::vector<std::string> hits;
    };
    const std::vector<std::string> everyDfsElite{"games.ssd  $.ELITE", "more/copy.dat  $.ELITE",
                                                 "more/two.dsd :0 :0.$.ELITE", "more/two.dsd :2 :2.$.ELITE"};
    // "$.ELITE" matches in any case but only at the root, so it adds the ADFS $.Elite and leaves
    // out $.Games.Elite, which the looser patterns also find.
    std::vector<std::string> everyDfsEliteAndTheRoots = everyDfsElite;
    everyDfsEliteAndTheRoots.push_back("tools.adf  $.Elite");
    std::vector<std::string> everyElite = everyDfsElite;
    everyElite.insert(everyElite.end(), {"tools.adf  $.Elite", "tools.adf  $.Games.Elite"});
    // The first member of the query is the name or path pattern; the details set afterwards narrow
    // its hits. "*.ELITE" alone finds six entries, and the title "OTH*" leaves the one on side :2.
    nelkor::EntryQuery byTitle{"*.ELITE"};
    byTitle.Title = "OTH*";
    nelkor::EntryQuery byLoad{"*"};
    byLoad.LoadAddress = 0x2000;
    // Given in lower case although entries report "ADFS", so this also checks that the format is
    // matched ignoring case.
    nelkor::EntryQuery byFormat{"elite"};
    byFormat.Format = "adfs";
    // '#' stands for exactly one character, so "#.*" covers both the $ and W directories; the
    // length of 0x20 then leaves only the !BOOT files.
    nelkor::EntryQuery byLength{"#.*"};
    byLength.Length = 0x20;
    const Case cases[] = {
        {"a path from the root", {"$.ELITE"}, everyDfsEliteAndTheRoots},
        {"a name in any case", {"elite"}, everyElite},
        {"any directory", {"*.ELITE"}, everyElite},
        {"every entry of a directory", {"W.*"},
         {"games.ssd  W.NOTES", "more/copy.dat  W.NOTES", "more/two.dsd :0 :0.W.NOTES", "more/two.dsd :2 :2.W.NOTES"}},
        {"a path", {"$.Games.*"}, {"tools.adf  $.Games.Elite", "tools.adf  $.Games.Notes"}},
        {"a path without its root", {"Games.E#ite"}, {"tools.adf  $.Games.Elite"}},
        {"nothing", {"$.NONE"}, {}},
        {"a path in the file", {":2.$.ELITE"}, {"more/two.dsd :2 :2.$.ELITE"}},
        {"a path on any disk of a file", {":#.W.*"}, {"more/two.dsd :0 :0.W.NOTES", "more/two.dsd :2 :2.W.NOTES"}},
        {"a title", byTitle, {"more/two.dsd :2 :2.$.ELITE"}},
        {"a load address", byLoad, {"tools.adf  $.Games.Elite"}},
        {"a format", byFormat, {"tools.adf  $.Elite", "tools.adf  $.Games.Elite"}},
        {"a length", byLength,
         {"games.ssd  $.!BOOT", "more/copy.dat  $.!BOOT", "more/two.dsd :0 :0.$.!BOOT", "more/two.dsd :2 :2.$.!BOOT"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.query), c.hits) << c.what;
}

TEST_F(IndexQueries, FindsByTheHashOfTheContents) {
    // "$.Elite" also finds the DFS files named ELITE, so the hash is taken only from the ADFS
    // entry. Searching by it must then give that one file, although others share its name.
    std::optional<nelkor::Sha1Digest> adfsElite;
    ASSERT_TRUE(nelkor::FindEntries(Index(), {"$.Elite"}, [&](const nelkor::IndexedEntry& entry) {
        if (entry.Format == "ADFS") adfsElite = entry.Hash;
    }));
    ASSERT_TRUE(adfsElite);
    nelkor::EntryQuery byHash{"*"};
    byHash.Hash = adfsElite;
    EXPECT_EQ(Find(byHash), std::vector<std::string>{"tools.adf  $.Elite"});
}

TEST_F(IndexQueries, GroupsCopiesTheMostFirst) {
    const auto groups = nelkor::DuplicateEntries(Index());
    ASSERT_TRUE(groups) << groups.Reason();
    // Three copies of the salt-3 disk (games.ssd, copy.dat, side 0 of
    // two.dsd) give three groups of three files; the ADFS Elite is
    // another length.
    ASSERT_EQ(groups->size(), 3u);
    for (const nelkor::EntryGroup& group : *groups) {
        std::vector<std::string> copies;
        for (const nelkor::IndexedEntry& entry : group.Copies) copies.push_back(Below(entry.File) + " " + entry.Disk);
        EXPECT_EQ(copies, (std::vector<std::string>{"games.ssd ", "more/copy.dat ", "more/two.dsd :0"}));
    }
    // All three groups have three copies, so the count does not order them; ELITE, at 0x300 bytes
    // the longest, comes first.
    EXPECT_EQ(groups->front().Length, 0x300u);

    const auto disks = nelkor::DuplicateDisks(Index());
    ASSERT_TRUE(disks) << disks.Reason();
    // Side :2 of two.dsd and the ADFS disk have no copy, so they form no group.
    ASSERT_EQ(disks->size(), 1u);
    std::vector<std::string> copies;
    for (const nelkor::IndexedDisk& disk : disks->front().Copies) copies.push_back(Below(disk.File) + " " + disk.Disk);
    EXPECT_EQ(copies, (std::vector<std::string>{"games.ssd ", "more/copy.dat ", "more/two.dsd :0"}));
}

TEST_F(IndexQueries, NamesWhoseContentsDiffer) {
    const auto groups = nelkor::SameNameDiffering(Index());
    ASSERT_TRUE(groups) << groups.Reason();
    std::vector<std::string> names;
    for (const nelkor::NameGroup& group : *groups) {
        std::string name = group.Name;
        // Names group ignoring case, so a group may go by "Elite" or "ELITE"; upper case makes the
        // comparison independent of that. The unsigned char parameter keeps toupper from getting a
        // negative value.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::toupper(ch); });
        names.push_back(name);
    }
    // The DFS files differ between the salts, and from the ADFS Elites and
    // Notes: the names with the most contents first.
    EXPECT_EQ(names, (std::vector<std::string>{"ELITE", "NOTES", "!BOOT"}));
    for (const nelkor::NameGroup& group : *groups) EXPECT_GE(group.Entries.size(), 2u) << group.Name;
}

}  // namespace
