// The commands over a collection, run as the program: several images a
// run, index with find and duplicates, and diff.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "CollectionImages.h"
#include "ProgramRun.h"
#include "UserDataPlace.h"
#include "host/Sha1.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;

// The constructor writes the collection anew for each test, so a test may change it. The database
// lies beside "disks", not in it, so indexing that folder does not come upon the index itself.
class Collection : public testing::Test {
protected:
    Collection() { fixtures::WriteCollection(scratch_ / "disks"); }
    // Joining an empty name would put a separator at the end of the path, so the folder itself is
    // a case of its own.
    std::string Disks(const std::string& below = "") const {
        return below.empty() ? (scratch_ / "disks").string() : (scratch_ / "disks" / below).string();
    }
    std::string Database() const { return (scratch_ / "index.sqlite").string(); }

    fixtures::ScratchFolder scratch_;
};

TEST_F(Collection, ListsEveryImageUnderItsNameAndGoesOnPastOneItCannotRead) {
    const std::string missing = Disks("missing.ssd");
    const ProgramRun run = RunNelkorDisk({"list", Disks("games.ssd"), missing, Disks("tools.adf")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "nelkor-disk: " + missing + ": No such file or directory\n");
    // The missing image leaves neither a heading nor a second blank line on standard output; only
    // standard error and the status tell of it.
    EXPECT_EQ(run.Out, Disks("games.ssd") + ":\n[DFS] GAMES\n"
                       "$.ELITE      L  00001900 00008023 000300 0002\n"
                       "$.!BOOT         00000000 00000000 000020 0005\n"
                       "W.NOTES         00000000 00000000 000100 0006\n"
                       "\n" + Disks("tools.adf") + ":\n[ADFS] Tools\n"
                       "Elite       WR  00001900 00008023 000200 0007\n"
                       "Games      DLR  00000000 00000000 000500 0009\n");
}

// A folder gives every file that holds a disk by its content, whatever its
// name, and no other; in JSON one object a line, each with its image.
TEST_F(Collection, WalksAFolderForTheFilesThatHoldDisks) {
    const ProgramRun run = RunNelkorDisk({"info", Disks(), "--json"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::vector<std::string> images;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        // Each line must parse as JSON by itself. Cutting the path down to the file's name keeps
        // the scratch folder's place out of the comparison.
        images.push_back(std::filesystem::path(nlohmann::json::parse(line).at("image").get<std::string>()).filename().string());
    }
    // The order counts too: two.dsd, from the folder "more", comes between games.ssd and
    // tools.adf.
    EXPECT_EQ(images, (std::vector<std::string>{"games.ssd", "copy.dat", "two.dsd", "tools.adf"}));

    const ProgramRun tree = RunNelkorDisk({"tree", Disks("more"), "--json"});
    std::istringstream treeLines(tree.Out);
    std::size_t objects = 0;
    // objects is still 0 at the first line, which must have 3 entries; the line after it must have
    // 6, those of both disks in two.dsd. The count below catches output with too few lines.
    for (std::string line; std::getline(treeLines, line); ++objects) EXPECT_EQ(nlohmann::json::parse(line).at("entries").size(), objects == 0 ? 3u : 6u);
    EXPECT_EQ(objects, 2u);
}

TEST_F(Collection, IndexesThenFindsAndGroupsCopies) {
    const ProgramRun index = RunNelkorDisk({"index", Disks(), "--db", Database()});
    EXPECT_EQ(index.Status, 0) << index.Err;
    // The five files are one more than the four that info finds to hold disks. The five disks are
    // one each in games.ssd, copy.dat and tools.adf and two in two.dsd; their entries are 3 + 3 +
    // 4 + 6 = 16.
    EXPECT_EQ(index.Out, Database() + ": 5 files added, 0 changed, 0 unchanged, 0 removed, 0 unreadable; 5 disks and 16 entries read\n");
    EXPECT_EQ(index.Err, "");  // no progress line where standard error is no terminal

    // find prints the path in absolute, normalised form, so the expected path is brought to that
    // form first.
    const std::string games = std::filesystem::absolute(Disks("games.ssd")).lexically_normal().string();
    const ProgramRun find = RunNelkorDisk({"find", "$.!BOOT", "--db", Database(), "--title", "GAMES"});
    EXPECT_EQ(find.Status, 0) << find.Err;
    // A file with a single disk shows "-" for the disk and a plain path; in two.dsd the disk is
    // ":0" and the path starts with it.
    EXPECT_NE(find.Out.find(games + "  -  $.!BOOT         00000000 00000000 000020 0005\n"), std::string::npos) << find.Out;
    EXPECT_NE(find.Out.find("two.dsd  :0  :0.$.!BOOT      00000000 00000000 000020 0005\n"), std::string::npos) << find.Out;

    const ProgramRun csv = RunNelkorDisk({"find", "Games.*", "--db", Database(), "--csv"});
    EXPECT_TRUE(csv.Out.starts_with("file,disk,format,title,path,name,directory,attributes,load,exec,length,start_sector,"
                                    "inf_crc,sha1\r\n"))
        << csv.Out;
    // Three line ends are the header and two hits.
    EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 3);

    const ProgramRun none = RunNelkorDisk({"find", "NOTHING", "--db", Database()});
    // Finding nothing gives status 1, as grep does, and prints no message on standard output.
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");

    const ProgramRun disks = RunNelkorDisk({"duplicates", "--disks", "--db", Database(), "--json"});
    EXPECT_EQ(disks.Status, 0) << disks.Err;
    // parse throws if anything follows the first JSON value, so this also proves that there is
    // just one group. Its three copies are games.ssd, copy.dat and drive 0 of two.dsd.
    const nlohmann::json group = nlohmann::json::parse(disks.Out);
    EXPECT_EQ(group.at("copies").size(), 3u);
}

// The files that hold disks in a folder: a zip, an MMB file, gzip data and
// a recording are each taken; gzip data cut short is said so, and makes
// the status 1.
TEST_F(Collection, WalksAFolderOfFilesThatHoldDisksPastOneThatCannotBeRead) {
    fixtures::WriteHeldCollection(scratch_ / "held");
    const std::string held = (scratch_ / "held").string();
    const ProgramRun run = RunNelkorDisk({"info", held, "--json"});
    EXPECT_EQ(run.Status, 1);
    // Only the start is compared, so the wording of the reason is left open.
    EXPECT_TRUE(run.Err.starts_with("nelkor-disk: " + (scratch_ / "held" / "cut.ssd.gz").string() + ": ")) << run.Err;
    std::vector<std::string> images;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        images.push_back(std::filesystem::path(nlohmann::json::parse(line).at("image").get<std::string>()).filename().string());
    }
    // The files named here sort after cut.ssd.gz, so the walk must have gone on past the failure.
    EXPECT_EQ(images, (std::vector<std::string>{"games.hfe", "games.ssd.gz", "games.zip", "shelf.mmb"}));
}

// Each entry find prints is named as extract takes it back, whatever holds
// its disk, and extract gives the bytes that the index hashed.
TEST_F(Collection, EveryPathThatFindPrintsIsOneThatExtractTakes) {
    fixtures::WriteHeldCollection(scratch_ / "held");
    const ProgramRun index = RunNelkorDisk({"index", (scratch_ / "held").string(), "--db", Database()});
    // Status 1 tells of the one unreadable file; the index is made all the same, and the search
    // below relies on it.
    EXPECT_EQ(index.Status, 1);  // cut.ssd.gz
    const ProgramRun find = RunNelkorDisk({"find", "*", "--db", Database(), "--json"});
    ASSERT_EQ(find.Status, 0) << find.Err;
    std::istringstream lines(find.Out);
    std::size_t files = 0;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json hit = nlohmann::json::parse(line);
        if (hit.at("sha1").is_null()) continue;  // a directory
        ++files;
        const std::string file = hit.at("file").get<std::string>();
        const std::string path = hit.at("path").get<std::string>();
        // With "-" as the output the file's bytes go to standard output, so Out holds raw data,
        // zero bytes included, and its length must come from size().
        const ProgramRun extracted = RunNelkorDisk({"extract", file, path, "-o", "-"});
        ASSERT_EQ(extracted.Status, 0) << file << " " << path << ": " << extracted.Err;
        const nelkor::Sha1Digest digest =
            nelkor::Sha1Of(std::span(reinterpret_cast<const std::uint8_t*>(extracted.Out.data()), extracted.Out.size()));
        std::string hex;
        // The high half of the byte comes first, in lower case as the index gives it: 4F becomes
        // "4f". The comma keeps both appends inside the loop.
        for (const std::uint8_t byte : digest) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
        EXPECT_EQ(hex, hit.at("sha1").get<std::string>()) << file << " " << path;
    }
    // The count keeps the test from passing when find prints few hits or none.
    EXPECT_EQ(files, 18u);
}

// Without --db the index is kept in the user's data folder, made there,
// and the questions find it there.
TEST_F(Collection, KeepsTheIndexInTheUserDataFolderWithoutDb) {
    const std::filesystem::path data = scratch_ / "data";
    const fixtures::UserDataPlace place(data);
    // Neither run is given --db while place is in scope, so find can answer only by looking where
    // index put the file.
    const ProgramRun index = RunNelkorDisk({"index", Disks()});
    EXPECT_EQ(index.Status, 0) << index.Err;
    const std::filesystem::path made = data / "nelkor-disk" / "index.sqlite";
    EXPECT_TRUE(std::filesystem::is_regular_file(made));
    EXPECT_TRUE(index.Out.starts_with(made.string() + ": 5 files added")) << index.Out;
    const ProgramRun find = RunNelkorDisk({"find", "ELITE"});
    EXPECT_EQ(find.Status, 0) << find.Err;
    // Each of the four DFS disks has one $.ELITE, which leaves two in tools.adf; the match takes
    // no notice of case.
    EXPECT_EQ(std::count(find.Out.begin(), find.Out.end(), '\n'), 6) << find.Out;  // ELITE and Elite in any directory
}

// An index that cannot be read is named, and left as it was: a disk image
// named by mistake stays whole.
TEST_F(Collection, AnIndexThatCannotBeReadIsNamedAndLeftAlone) {
    // The bytes are read before the run, to be compared with what is there after it.
    const fixtures::Bytes image = fixtures::ReadFile(Disks("games.ssd"));
    const ProgramRun wrong = RunNelkorDisk({"index", Disks("tools.adf"), "--db", Disks("games.ssd")});
    EXPECT_EQ(wrong.Status, 1);
    EXPECT_TRUE(wrong.Err.starts_with("nelkor-disk: " + Disks("games.ssd") + ": ")) << wrong.Err;
    EXPECT_EQ(fixtures::ReadFile(Disks("games.ssd")), image);

    // A search without hits has status 1 as well, so it is the message that tells a missing index
    // from an empty answer.
    const ProgramRun missing = RunNelkorDisk({"find", "*", "--db", (scratch_ / "none.sqlite").string()});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, "nelkor-disk: " + (scratch_ / "none.sqlite").string() +
                               ": no index here yet; make one with nelkor-disk index\n");
}

TEST_F(Collection, DiffSaysWhatDiffersAndExitsAsDiffDoes) {
    const ProgramRun same = RunNelkorDisk({"diff", Disks("games.ssd"), Disks("more/two.dsd"), "--disk-b", "0"});
    EXPECT_EQ(same.Status, 0) << same.Out << same.Err;
    EXPECT_EQ(same.Out, "");

    // With no disk chosen the files are compared disk by disk: the one disk of games.ssd is paired
    // with drive 0, and drive 2 is left over on the first side, hence the minus.
    const ProgramRun differ = RunNelkorDisk({"diff", Disks("more/two.dsd"), Disks("games.ssd")});
    EXPECT_EQ(differ.Status, 1) << differ.Err;
    EXPECT_EQ(differ.Out, "- disk :2\n");  // its drive 0 is the same disk

    const ProgramRun other = RunNelkorDisk({"diff", Disks("games.ssd"), Disks("more/two.dsd"), "--disk-b", "2"});
    EXPECT_EQ(other.Status, 1);
    // The names and addresses agree on both disks, so each file is reported for its contents only.
    EXPECT_EQ(other.Out, "title: \"GAMES\" -> \"OTHER\"\n~ $.ELITE: contents\n~ $.!BOOT: contents\n~ W.NOTES: contents\n");

    // Status 2 is kept for trouble, so that a script can tell it from 1, which means that the
    // disks differ.
    const ProgramRun trouble = RunNelkorDisk({"diff", Disks("games.ssd"), Disks("missing.ssd")});
    EXPECT_EQ(trouble.Status, 2);
    // Both sides are the same readable file, so the status can come only from the disk number.
    const ProgramRun noDisk = RunNelkorDisk({"diff", Disks("games.ssd"), Disks("games.ssd"), "--disk-b", "2"});
    EXPECT_EQ(noDisk.Status, 2);
    EXPECT_EQ(noDisk.Err, "nelkor-disk: " + Disks("games.ssd") + ": no disk 2 in it; it holds the one disk\n");
}

}  // namespace
