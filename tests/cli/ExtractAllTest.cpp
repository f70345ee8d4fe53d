// nelkor-disk extract-all: every file below DIR and nowhere else, under host
// names that cannot leave DIR, without following links or replacing files.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "FileSizeLimit.h"
#include "HostPermissions.h"
#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

// Every file and link below folder, by path relative to it, with its bytes
// (a link: "-> target").
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    // The iterator does not enter links to folders unless told to, so such a link is recorded as
    // one item and nothing behind it is mixed into the result.
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder)) {
        // generic_string writes forward slashes on every host, so the tests can spell expected
        // paths one way.
        const std::string name = fs::relative(item.path(), folder).generic_string();
        // Links are tested for first because is_regular_file follows a link: a link to a file
        // would otherwise be recorded as the file's bytes.
        if (item.is_symlink()) {
            contents[name] = "-> " + fs::read_symlink(item.path()).string();
        } else if (item.is_regular_file()) {
            const Bytes bytes = fixtures::ReadFile(item.path());
            contents[name] = std::string(bytes.begin(), bytes.end());
        } else {
            // The closing slash tells a folder from an empty file, as both have an empty string
            // for their bytes.
            contents[name + "/"] = "";
        }
    }
    return contents;
}

// Data sectors from 40 on hold text, so that each file is recognisable.
Bytes WithData(Bytes image, const std::map<std::uint32_t, std::string>& sectors) {
    // A sector is 256 bytes, so sector 40 begins at byte 0x2800. The images of 0x3000 bytes used
    // below hold sectors 0 to 47. Only the text's own bytes are written; the rest of the sector
    // stays as it was.
    for (const auto& [sector, text] : sectors) fixtures::PutText(image, sector * 256u, text);
    return image;
}

// Each test writes its image with Write, runs the program on it and compares what lies in Dir. The
// fixture does not make Dir: a test that needs something there beforehand creates it, and
// otherwise the program has to.
class ExtractAll : public testing::Test {
protected:
    void Write(const Bytes& image) { fixtures::WriteFile(ImagePath(), image); }
    std::string ImagePath() const { return (scratch_ / "disk.img").string(); }
    fs::path Dir() const { return scratch_ / "out"; }
    // The options follow the image and DIR, so a test gives only what differs from a plain
    // extract-all.
    ProgramRun Run(std::vector<std::string> options = {}) const {
        std::vector<std::string> args{"extract-all", ImagePath(), Dir().string()};
        args.insert(args.end(), options.begin(), options.end());
        return RunNelkorDisk(args);
    }
    std::string Message(const std::string& text) const { return "nelkor-disk: " + text + "\n"; }

    fixtures::ScratchFolder scratch_;
};

TEST_F(ExtractAll, HostileNamesStayInsideDir) {
    // Sector 2 is the root directory, and each directory below it takes 0x500 bytes, five sectors:
    // "." is at 7, ".." inside it at 12 and ".git" at 17. The names try to climb out of DIR, to
    // look like an absolute path or an option, to hide as dot files and to carry control
    // characters.
    Bytes image = fixtures::AdfsImage("$", {{"..", "WR", 0, 0, 2, 40},
                                            {"../evil", "WR", 0, 0, 4, 41},
                                            {"a/b", "WR", 0, 0, 3, 42},
                                            {"-rf", "WR", 0, 0, 2, 43},
                                            {".", "DR", 0, 0, 0x500, 7},
                                            {"\x1B[1m\t", "WR", 0, 0, 1, 44},
                                            {".gdbinit", "WR", 0, 0, 3, 46},
                                            {".git", "DR", 0, 0, 0x500, 17}},
                                      0x3000);
    fixtures::PutAdfsDirectory(image, 17, ".git", 2, {{"config", "WR", 0, 0, 6, 47}});
    fixtures::PutAdfsDirectory(image, 7, ".", 2, {{"..", "DR", 0, 0, 0x500, 12}});
    fixtures::PutAdfsDirectory(image, 12, "..", 7, {{"/etc", "WR", 0, 0, 6, 45}});
    image = WithData(image, {{40, "up"}, {41, "evil"}, {42, "a/b"}, {43, "rf"}, {44, "e"}, {45, "passwd"},
                             {46, "gdb"}, {47, "hooks!"}});
    Write(image);

    const ProgramRun run = Run();
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The bytes are 2 + 4 + 3 + 2 + 1 + 3 for the root's files, 6 for config and 6 for /etc, 27 in
    // all. Directories are not counted as files.
    EXPECT_EQ(run.Err, Message(Dir().string() + ": wrote 8 files (27 bytes)"));
    // A slash, a control character, a leading dot and a leading hyphen each become an underscore,
    // while a later dot may stay: "../evil" gives "_._evil". A name made only of dots loses them
    // all, so ".." gives "__" and cannot name the parent folder.
    const std::map<std::string, std::string> expected{
        {"disk.img", std::string(image.begin(), image.end())},
        {"out/", ""},
        {"out/__", "up"},
        {"out/_._evil", "evil"},
        {"out/a_b", "a/b"},
        {"out/_rf", "rf"},
        {"out/_/", ""},
        {"out/_/__/", ""},
        {"out/_/__/_etc", "passwd"},
        {"out/_[1m_", "e"},
        {"out/_gdbinit", "gdb"},
        {"out/_git/", ""},
        {"out/_git/config", "hooks!"},
    };
    // The whole scratch folder is compared, not only DIR, so a file that landed beside DIR would
    // show. The image is in it too and must be unchanged.
    EXPECT_EQ(Contents(scratch_.Path()), expected);
}

// Names that differ only in case clash too, for hosts that ignore case.
TEST_F(ExtractAll, ClashingNamesAllArriveWithSuffixes) {
    // A/B, A_B and "A_B  " all come to A_B, once the slash is replaced and the spaces at the end
    // are dropped, and a/b comes to a_b, which is equal to it when case is ignored. The first
    // keeps the plain name and the others take ~1, ~2 and ~3 in turn. X has to become X~1, since
    // its own X.inf would clash with the file X.inf.
    Write(WithData(fixtures::AdfsImage("$", {{"A/B", "WR", 0, 0, 1, 40},
                                             {"A_B", "WR", 0, 0, 1, 41},
                                             {"A_B  ", "WR", 0, 0, 1, 42},
                                             {"a/b", "WR", 0, 0, 1, 45},
                                             {"X.inf", "WR", 0, 0, 1, 43},
                                             {"X", "WR", 0, 0, 1, 44}},
                                       0x3000),
                   {{40, "1"}, {41, "2"}, {42, "3"}, {43, "4"}, {44, "5"}, {45, "6"}}));
    const ProgramRun run = Run({"--inf"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The suffix belongs to the host name alone: inside each .inf file the entry keeps the name it
    // has on the disk, such as A/B.
    const std::map<std::string, std::string> expected{
        {"A_B", "1"},    {"A_B.inf", "A/B 00000000 00000000 00000001 03 CRC=2672\n"},
        {"A_B~1", "2"},  {"A_B~1.inf", "A_B 00000000 00000000 00000001 03 CRC=1611\n"},
        {"A_B~2", "3"},  {"A_B~2.inf", "A_B 00000000 00000000 00000001 03 CRC=0630\n"},
        {"a_b~3", "6"},  {"a_b~3.inf", "a/b 00000000 00000000 00000001 03 CRC=5695\n"},
        {"X.inf", "4"},  {"X.inf.inf", "X.inf 00000000 00000000 00000001 03 CRC=76D7\n"},
        {"X~1", "5"},    {"X~1.inf", "X 00000000 00000000 00000001 03 CRC=66F6\n"},
    };
    EXPECT_EQ(Contents(Dir()), expected);
}

TEST_F(ExtractAll, DfsInfFilesSignExtendIoProcessorAddressesAndRecordTheLock) {
    // $.LOADER begins at byte 0x10200 and is 0x12345 bytes long, so it ends at 0x22545, which is
    // 140613. The image is just long enough to hold the file whole.
    const Bytes image = fixtures::WorkedDfsExample(140'613);
    Write(image);
    const ProgramRun run = Run({"--inf"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // 75077 is 0x12345, or 74565, for $.LOADER and 512 for W.DATA. The .inf files are counted
    // neither as files nor in the bytes.
    EXPECT_EQ(run.Err, Message(Dir().string() + ": wrote 2 files (75077 bytes)"));
    EXPECT_EQ(fixtures::ReadFile(Dir() / "$.LOADER"), Bytes(image.begin() + 0x10200, image.begin() + 0x22545));
    // Only the addresses of $.LOADER are filled with ones at the top, while those of W.DATA stay
    // at 00003000. The field after the length is 08 for a locked file and 00 for one that is not.
    const std::map<std::string, std::string> infs{
        {"$.LOADER.inf", "$.LOADER FFFF1900 FFFF8023 00012345 08 CRC=68F0\n"},
        {"W.DATA.inf", "W.DATA 00003000 00003000 00000200 00 CRC=6B2F\n"},
    };
    for (const auto& [name, text] : infs) {
        const Bytes written = fixtures::ReadFile(Dir() / name);
        EXPECT_EQ(std::string(written.begin(), written.end()), text);
    }
}

// ADFS addresses are 32 bits on the disk and stay as they are; the attribute
// letters make the access byte; awkward names are quoted.
TEST_F(ExtractAll, AdfsInfFilesCarryAttributesAndAddressesAsStored) {
    // 0x00FF1900 is there to show that nothing is sign-extended here, unlike for DFS. Secret has
    // no data, so no text is placed in its sector.
    Write(WithData(fixtures::AdfsImage("$", {{"Prog", "LWR", 0xFFFF1900, 0xFFFF8023, 9, 40},
                                             {"My File", "WR", 0x00FF1900, 0x00FF1900, 1, 41},
                                             {"Secret", "E", 0x8000, 0x8000, 0, 42},
                                             {"Open", "", 0x1234, 0x5678, 1, 43}},
                                       0x3000),
                   {{40, "123456789"}, {41, "A"}, {43, "A"}}));
    const ProgramRun run = Run({"--inf"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // WR gives 03 and L adds 8, so LWR is 0B; E gives 04 and no letters give 00. The space in My
    // File is written as %20 inside quotes. An empty file has the CRC 0000, and My File and Open
    // share theirs because both hold the single byte A.
    const std::map<std::string, std::string> expected{
        {"Prog", "123456789"},
        {"Prog.inf", "Prog FFFF1900 FFFF8023 00000009 0B CRC=31C3\n"},
        {"My File", "A"},
        {"My File.inf", "\"My%20File\" 00FF1900 00FF1900 00000001 03 CRC=58E5\n"},
        {"Secret", ""},
        {"Secret.inf", "Secret 00008000 00008000 00000000 04 CRC=0000\n"},
        {"Open", "A"},
        {"Open.inf", "Open 00001234 00005678 00000001 00 CRC=58E5\n"},
    };
    EXPECT_EQ(Contents(Dir()), expected);
}

TEST_F(ExtractAll, FailedEntriesAreNamedAndTheOthersStillWritten) {
    // Big begins in sector 0x2F, or 47, the last of the image, and its 0x101 bytes are one more
    // than that sector holds. Far begins at the highest sector number 24 bits can give. Also comes
    // after both, so it shows that the walk goes on past a failure.
    Write(WithData(fixtures::AdfsImage("$", {{"Good", "WR", 0, 0, 4, 40},
                                             {"Big", "WR", 0, 0, 0x101, 0x2F},
                                             {"Far", "WR", 0, 0, 1, 0xFFFFFF},
                                             {"Also", "LWR", 0, 0, 4, 41}},
                                       0x3000),
                   {{40, "good"}, {41, "also"}}));
    const ProgramRun run = Run();
    EXPECT_EQ(run.Status, 1);
    // Failures are named in the order of the directory, and the summary comes last. One failure is
    // enough for status 1, even though other files were written.
    EXPECT_EQ(run.Err, Message("$.Big: the entry's data runs past the end of the disk image") +
                           Message("$.Far: the entry's data runs past the end of the disk image") +
                           Message(Dir().string() + ": wrote 2 files (8 bytes), 2 entries failed"));
    const std::map<std::string, std::string> expected{{"Good", "good"}, {"Also", "also"}};
    EXPECT_EQ(Contents(Dir()), expected);
}

TEST_F(ExtractAll, ExistingFilesAreKeptWithoutForceAndReplacedWithIt) {
    Write(WithData(fixtures::AdfsImage("$", {{"Old", "WR", 0, 0, 3, 40}, {"New", "WR", 0, 0, 3, 41}}, 0x3000),
                   {{40, "old"}, {41, "new"}}));
    fs::create_directory(Dir());
    fixtures::WriteFile(Dir() / "Old", {'m', 'i', 'n', 'e'});

    const ProgramRun kept = Run();
    EXPECT_EQ(kept.Status, 1);
    EXPECT_EQ(kept.Err, Message("$.Old: " + (Dir() / "Old").string() + ": already exists; use --force to replace it") +
                            Message(Dir().string() + ": wrote 1 file (3 bytes), 1 entry failed"));
    // New arrives although Old was refused before it, and the bytes of Old are untouched.
    EXPECT_EQ(Contents(Dir()), (std::map<std::string, std::string>{{"Old", "mine"}, {"New", "new"}}));

    // This run goes over the folder the first one left, so --force has to replace New as well as
    // Old.
    const ProgramRun replaced = Run({"--force"});
    EXPECT_EQ(replaced.Status, 0) << replaced.Err;
    EXPECT_EQ(Contents(Dir()), (std::map<std::string, std::string>{{"Old", "old"}, {"New", "new"}}));
}

// A file replaced with --force keeps its permissions (and owner, where the
// program may give it), as a single save does; a read-only one is refused
// by the program itself.
TEST_F(ExtractAll, ForceKeepsEachReplacedFilesPermissionsAndRefusesReadOnlyOnes) {
    Write(WithData(fixtures::AdfsImage("$", {{"Shared", "WR", 0, 0, 3, 40}, {"Private", "WR", 0, 0, 3, 41},
                                             {"Locked", "WR", 0, 0, 3, 42}},
                                       0x3000),
                   {{40, "one"}, {41, "two"}, {42, "new"}}));
    fs::create_directory(Dir());
    const std::map<std::string, fs::perms> modes{
        {"Shared", fs::perms(0664)}, {"Private", fs::perms(0600)}, {"Locked", fs::perms(0444)}};
    // The bytes are written before the permissions are set, because a file already made read-only
    // might refuse the write.
    for (const auto& [name, mode] : modes) {
        fixtures::WriteFile(Dir() / name, {'o', 'l', 'd'});
        fs::permissions(Dir() / name, mode);
    }

    const ProgramRun run = Run({"--inf", "--force"});
    EXPECT_EQ(run.Status, 1);
    // Only the 3 + 3 bytes of Shared and Private are counted. For Locked no .inf file is written
    // either, as the contents below show.
    EXPECT_EQ(run.Err, Message("$.Locked: " + (Dir() / "Locked").string() + ": File is read-only") +
                           Message(Dir().string() + ": wrote 2 files (6 bytes), 1 entry failed"));
    for (const auto& [name, mode] : modes) {
        // AsThisHostKeeps turns the mode that was set into the one to expect here, since not every
        // host keeps all the permission bits.
        EXPECT_EQ(fs::status(Dir() / name).permissions(), fixtures::AsThisHostKeeps(mode)) << name;
    }
    fs::permissions(Dir() / "Locked", fs::perms(0600));  // a read-only file is kept from removal on Windows
    const std::map<std::string, std::string> expected{
        {"Shared", "one"},   {"Shared.inf", "Shared 00000000 00000000 00000003 03 CRC=A37C\n"},
        {"Private", "two"},  {"Private.inf", "Private 00000000 00000000 00000003 03 CRC=084F\n"},
        {"Locked", "old"},
    };
    EXPECT_EQ(Contents(Dir()), expected);
}

// An entry is counted once, by its outcome: one whose file was written but
// whose .inf file was not has failed, and is not counted as written too.
TEST_F(ExtractAll, AnEntryWhoseInfFileFailsIsCountedOnceAsFailed) {
    Write(WithData(fixtures::AdfsImage("$", {{"Good", "WR", 0, 0, 4, 40}, {"Half", "WR", 0, 0, 4, 41}}, 0x3000),
                   {{40, "good"}, {41, "half"}}));
    fs::create_directory(Dir());
    // Only the .inf file is in the way, so the data of Half can still be written before the entry
    // fails.
    fixtures::WriteFile(Dir() / "Half.inf", {'m', 'i', 'n', 'e'});

    const ProgramRun run = Run({"--inf"});
    EXPECT_EQ(run.Status, 1);
    // Half stands on disk with its new bytes, yet the summary counts only the 4 bytes of Good.
    EXPECT_EQ(run.Err, Message("$.Half: " + (Dir() / "Half.inf").string() + ": already exists; use --force to replace it") +
                           Message(Dir().string() + ": wrote 1 file (4 bytes), 1 entry failed"));
    const std::map<std::string, std::string> expected{
        {"Good", "good"}, {"Good.inf", "Good 00000000 00000000 00000004 03 CRC=8893\n"},
        {"Half", "half"}, {"Half.inf", "mine"},
    };
    EXPECT_EQ(Contents(Dir()), expected);
}

TEST_F(ExtractAll, LinksWhereAFileOrFolderWouldGoAreNotFollowed) {
    Bytes image = fixtures::AdfsImage("$", {{"File", "WR", 0, 0, 4, 40}, {"Games", "DR", 0, 0, 0x500, 7}}, 0x3000);
    fixtures::PutAdfsDirectory(image, 7, "Games", 2, {{"Elite", "WR", 0, 0, 5, 41}});
    Write(WithData(image, {{40, "file"}, {41, "elite"}}));
    const fs::path outside = scratch_ / "outside";
    fs::create_directory(outside);
    fixtures::WriteFile(outside / "victim", {'s', 'a', 'f', 'e'});
    fs::create_directory(Dir());
    try {
        fs::create_symlink(outside / "victim", Dir() / "File");
        fs::create_directory_symlink(outside, Dir() / "Games");
    } catch (const fs::filesystem_error& failure) {
        // Only a library that cannot make links at all skips the test. An error of another kind is
        // thrown on and fails it, so a broken setup does not pass as a skip.
        if (failure.code() != std::errc::function_not_supported) throw;
        GTEST_SKIP() << "this build's standard library makes no symbolic links on this host";
    }

    // Both runs use the same folder, the one without --force first, because the run with --force
    // removes the link at File that the first run needs to find.
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--force"}}) {
        const ProgramRun run = Run(options);
        EXPECT_EQ(run.Status, 1);
        const std::string fileFailure =
            options.empty() ? Message("$.File: " + (Dir() / "File").string() + ": already exists; use --force to replace it")
                            : "";
        // Without --force the three failures are File, Games and Games.Elite. With it File is
        // written, and the other two still fail: --force replaces a link where a file goes, but
        // not one where a folder goes.
        EXPECT_EQ(run.Err, fileFailure +
                               Message("$.Games: " + (Dir() / "Games").string() +
                                       ": is a symbolic link, which is not followed") +
                               Message("$.Games.Elite: not written, since its folder " + (Dir() / "Games").string() +
                                       " was refused") +
                               Message(Dir().string() + ": wrote " + (options.empty() ? "0 files (0 bytes), 3" : "1 file (4 bytes), 2") +
                                       " entries failed"));
        // Checked after each run, since writing through either link would change victim or add a
        // file beside it.
        EXPECT_EQ(Contents(outside), (std::map<std::string, std::string>{{"victim", "safe"}}));
    }
    // --force replaced the link at File by the file itself.
    EXPECT_FALSE(fs::is_symlink(Dir() / "File"));
    EXPECT_EQ(fixtures::ReadFile(Dir() / "File"), (Bytes{'f', 'i', 'l', 'e'}));
    EXPECT_TRUE(fs::is_symlink(Dir() / "Games"));
}

TEST_F(ExtractAll, AFileWhereAFolderWouldGoIsRefusedWithItsEntries) {
    Bytes image = fixtures::AdfsImage("$", {{"Games", "DR", 0, 0, 0x500, 7}, {"File", "WR", 0, 0, 4, 40}}, 0x3000);
    fixtures::PutAdfsDirectory(image, 7, "Games", 2, {{"Elite", "WR", 0, 0, 5, 41}});
    Write(WithData(image, {{40, "file"}, {41, "elite"}}));
    fs::create_directory(Dir());
    fixtures::WriteFile(Dir() / "Games", {'m', 'i', 'n', 'e'});

    const ProgramRun run = Run();
    EXPECT_EQ(run.Status, 1);
    const std::string games = (Dir() / "Games").string();
    // The folder and the entry inside it each count as failed, which makes two. Elite is reported
    // on its own so that no file is dropped without a word.
    EXPECT_EQ(run.Err, Message("$.Games: " + games + ": exists and is not a folder") +
                           Message("$.Games.Elite: not written, since its folder " + games + " was refused") +
                           Message(Dir().string() + ": wrote 1 file (4 bytes), 2 entries failed"));
    EXPECT_EQ(Contents(Dir()), (std::map<std::string, std::string>{{"Games", "mine"}, {"File", "file"}}));
}

// A file that fails while others of its batch are written (here a file-size
// limit, as a full disk would): every target is wholly old or wholly new,
// the failing entry's .inf is not written, and no temporary file is left.
TEST_F(ExtractAll, AFailureInTheMiddleOfABatchLeavesEveryTargetWholeAndNoTemporaryFile) {
    if (const char* why = fixtures::FileSizeLimit::Unavailable()) GTEST_SKIP() << why;
    // Big needs 2000 bytes, eight sectors from 41 to 48, so Bb begins at 49. Big stands between
    // two small files so that the failure has neighbours on both sides.
    Write(WithData(fixtures::AdfsImage("$", {{"Aa", "WR", 0, 0, 40, 40}, {"Big", "WR", 0, 0, 2000, 41},
                                             {"Bb", "WR", 0, 0, 40, 49}},
                                       0x4000),
                   {{40, std::string(40, 'a')}, {41, std::string(2000, 'g')}, {49, std::string(40, 'b')}}));
    clitest::RunPlace limited;
    // The limit of 1000 bytes lies between the 40 bytes of the small files and the 2000 of Big, so
    // only Big can fail. It applies to the program alone; the test writes its larger image without
    // it.
    limited.FileSizeLimit = 1000;  // beyond the messages, which go to a file too
    const std::string a(40, 'a'), b(40, 'b');
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over old files" : "into an empty folder");
        fs::remove_all(Dir());
        fs::create_directory(Dir());
        if (existing) {
            for (const char* name : {"Aa", "Big", "Bb"}) fixtures::WriteFile(Dir() / name, {'o', 'l', 'd'});
        }
        const ProgramRun run = RunNelkorDisk({"extract-all", ImagePath(), Dir().string(), "--inf", "--force"}, limited);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err, Message("$.Big: " + (Dir() / "Big").string() + ": File too large") +
                               Message(Dir().string() + ": wrote 2 files (80 bytes), 1 entry failed"));
        // Looking up a missing name in this map adds an empty string, so a lost file fails the
        // comparison and does not throw.
        std::map<std::string, std::string> left = Contents(Dir());
        EXPECT_EQ(left["Aa"], a);
        EXPECT_EQ(left["Bb"], b);
        // The two .inf files must be there but their text is not compared. Once they are taken
        // out, the comparison below allows nothing more, so a Big.inf or a temporary file would
        // show.
        EXPECT_TRUE(left.erase("Aa.inf") && left.erase("Bb.inf"));
        std::map<std::string, std::string> expected{{"Aa", a}, {"Bb", b}};
        // Over an old file Big must keep its old bytes; in the empty folder it must not exist at
        // all.
        if (existing) expected["Big"] = "old";
        EXPECT_EQ(left, expected);
    }
}

// More files than one batch holds, with failures spread across the walk:
// every file arrives, and the failures are named in the order of the walk.
TEST_F(ExtractAll, FilesOfManyBatchesAllArriveAndFailuresKeepTheOrderOfTheWalk) {
    constexpr int Folders = 24, FilesEach = 46;  // 1,104 files and their .inf files
    std::vector<fixtures::AdfsSlot> root;
    for (int folder = 1; folder <= Folders; ++folder) {
        // Directories take five sectors each, from 12 for D01 to 127 for D24, so the last one ends
        // at sector 131, before the data in sector 0x88, or 136. The zero before a single digit
        // keeps the names in sorted order.
        root.push_back({"D" + std::string(folder < 10 ? "0" : "") + std::to_string(folder), "DR", 0, 0, 0x500,
                        static_cast<std::uint32_t>(7 + 5 * folder)});
    }
    Bytes image = fixtures::AdfsImage("$", root, 0x9000);
    for (int folder = 1; folder <= Folders; ++folder) {
        std::vector<fixtures::AdfsSlot> files;
        for (int file = 1; file <= FilesEach; ++file) {
            // Every file points at the same sector and its two bytes, which keeps an image of
            // 1,104 files small.
            files.push_back({"F" + std::string(file < 10 ? "0" : "") + std::to_string(file), "WR", 0, 0, 2, 0x88});
        }
        // Zfar lies past the end of the image and is the last entry of the first and last folders.
        // With F07 in D12 refused below, failures fall at the start, middle and end of the walk.
        if (folder == 1 || folder == Folders) files.push_back({"Zfar", "WR", 0, 0, 1, 0xFFFFFF});
        fixtures::PutAdfsDirectory(image, root[folder - 1].StartSector, root[folder - 1].Name, 2, files);
    }
    Write(WithData(image, {{0x88, "ok"}}));
    fs::create_directories(Dir() / "D12");
    fixtures::WriteFile(Dir() / "D12" / "F07", {'m', 'i', 'n', 'e'});

    const ProgramRun run = Run({"--inf"});
    EXPECT_EQ(run.Status, 1);
    const std::string pastTheEnd = ": the entry's data runs past the end of the disk image";
    // 1,104 files less the one refused leaves 1103, at two bytes each 2206. D12 must be named
    // between D01 and D24, even if its failure was noticed at another time.
    EXPECT_EQ(run.Err, Message("$.D01.Zfar" + pastTheEnd) +
                           Message("$.D12.F07: " + (Dir() / "D12" / "F07").string() +
                                   ": already exists; use --force to replace it") +
                           Message("$.D24.Zfar" + pastTheEnd) +
                           Message(Dir().string() + ": wrote 1103 files (2206 bytes), 3 entries failed"));
    const std::map<std::string, std::string> left = Contents(Dir());
    // 24 folders, 1,104 files and 1,104 .inf files make 2232, less one for the .inf file of
    // D12/F07. F07 itself is counted, as the old file is still there.
    EXPECT_EQ(left.size(), std::size_t{Folders + 2 * Folders * FilesEach - 1});  // folders, files, .inf files
    EXPECT_EQ(left.at("D12/F07"), "mine");
    EXPECT_EQ(left.count("D12/F07.inf"), 0u);
    EXPECT_EQ(left.at("D24/F46"), "ok");
    for (const auto& [name, bytes] : left) {
        EXPECT_TRUE(name.back() == '/' || bytes == "ok" || name.ends_with(".inf") || name == "D12/F07") << name;
    }
}

// While extract-all runs, another process keeps moving a folder it writes
// into aside and putting a link to a folder outside DIR in its place. The
// files may land in the folder moved aside, or fail, but never outside.
TEST_F(ExtractAll, AFolderSwappedForALinkWhileItRunsSendsNothingOutside) {
    std::vector<fixtures::AdfsSlot> files;
    std::map<std::uint32_t, std::string> data;
    for (std::uint32_t i = 0; i < 47; ++i) {
        // Each file takes 0x400 bytes, four sectors, so the starts are four apart. The last begins
        // at sector 216 and ends at 219, inside the image's 224 sectors.
        files.push_back({"F" + std::to_string(i), "WR", 0, 0, 0x400, 0x20 + i * 4});
        data[0x20 + i * 4] = "file " + std::to_string(i);
    }
    Bytes image = fixtures::AdfsImage("$", {{"Games", "DR", 0, 0, 0x500, 7}, {"Deep", "DR", 0, 0, 0x500, 12}}, 0xE000);
    fixtures::PutAdfsDirectory(image, 7, "Games", 2, files);
    // Deep holds an entry that points at the same directory as Games in the root, sector 7.
    fixtures::PutAdfsDirectory(image, 12, "Deep", 2, {{"Games", "DR", 0, 0, 0x500, 7}});
    Write(WithData(image, data));
    const fs::path outside = scratch_ / "outside";
    fs::create_directory(outside);
    fs::create_directory(Dir());
    try {
        // One link is tried before the loop, so that a host without links skips the test here.
        // Inside the thread below, errors are ignored and could not report this.
        fs::create_directory_symlink(outside, scratch_ / "probe");
    } catch (const fs::filesystem_error& failure) {
        if (failure.code() != std::errc::function_not_supported) throw;
        GTEST_SKIP() << "this build's standard library makes no symbolic links on this host";
    }

    constexpr int Runs = 8;
    constexpr int MostSwapsARun = 20'000;
    int swaps = 0;
    for (int run = 0; run < Runs; ++run) {
        std::atomic<bool> done{false};
        // The calls that change the folder take an error code, since most swaps race with the
        // program and may fail, and an exception that left the thread would end the whole test
        // program.
        std::thread swapper([&] {
            const fs::path games = Dir() / "Games";
            for (int swap = 0; swap < MostSwapsARun && !done; ++swap) {
                std::error_code ignored;
                // symlink_status does not follow links, so only a real folder counts. Until the
                // program has made Games there is nothing to swap, and the loop goes round again.
                if (!fs::is_directory(fs::symlink_status(games, ignored))) continue;
                // The run and swap numbers give each folder moved aside a name of its own, so a
                // rename does not meet an earlier one.
                fs::rename(games, Dir() / ("aside" + std::to_string(run) + "-" + std::to_string(swap)), ignored);
                fs::create_directory_symlink(outside, games, ignored);
                ++swaps;
                std::this_thread::yield();
                fs::remove(games, ignored);  // the link, so that the next run makes the folder anew
            }
        });
        // Runs without and with --force take turns, so both ways of putting a file in place meet
        // the swaps.
        const ProgramRun extracted = Run(run % 2 ? std::vector<std::string>{"--force"} : std::vector<std::string>{});
        done = true;
        // done is set before the join, or the thread would go on to its last swap. The join comes
        // before the ASSERT, which may leave the function: destroying a thread that is still
        // joinable ends the program. It also makes reading swaps here free of a race.
        swapper.join();
        EXPECT_TRUE(extracted.Status == 0 || extracted.Status == 1) << extracted.Err;
        ASSERT_TRUE(fs::is_empty(outside)) << "run " << run << " wrote outside DIR:\n" << extracted.Err;
    }
    // Without a single swap the checks above would pass without having tested anything.
    EXPECT_GT(swaps, 0) << "the folder was never swapped while extract-all ran";
}

// extract-all killed at many points of its run, over a folder that holds
// old versions of some of its files: after each kill every target is wholly
// old or wholly new, or not there yet where nothing stood, and the next run
// into the folder leaves every file new and no temporary file.
TEST_F(ExtractAll, AKillAtAnyPointLeavesEveryTargetWholeAndTheNextRunNoTemporaryFile) {
    constexpr int Folders = 3, FilesEach = 40;
    std::vector<fixtures::AdfsSlot> root;
    std::map<std::uint32_t, std::string> data;
    std::uint32_t sector = 0x40;
    for (int folder = 0; folder < Folders; ++folder) {
        root.push_back({"D" + std::to_string(folder), "DR", 0, 0, 0x500, static_cast<std::uint32_t>(7 + 5 * folder)});
    }
    Bytes image = fixtures::AdfsImage("$", root, 0x40000);
    for (int folder = 0; folder < Folders; ++folder) {
        std::vector<fixtures::AdfsSlot> files;
        for (int file = 0; file < FilesEach; ++file) {
            // Sizes run from one to eight sectors, so a kill can meet short and long writes. Each
            // folder takes 5 * 36 = 180 sectors, and the three together 540 from sector 0x40 on,
            // well inside the image's 1024.
            const std::uint32_t sectors = 1 + static_cast<std::uint32_t>(file % 8);
            std::string text;
            while (text.size() < sectors * 256) text += "new D" + std::to_string(folder) + ".F" + std::to_string(file) + " ";
            // The text repeats the file's own folder and number and is cut to its exact length, so
            // bytes missing, or taken from another file, would show in the comparison.
            text.resize(sectors * 256);
            files.push_back({"F" + std::to_string(file), "WR", 0, 0, sectors * 256, sector});
            data[sector] = text;
            sector += sectors;
        }
        fixtures::PutAdfsDirectory(image, root[static_cast<std::size_t>(folder)].StartSector,
                                   root[static_cast<std::size_t>(folder)].Name, 2, files);
    }
    Write(WithData(image, data));
    const std::vector<std::string> options{"--inf", "--force"};

    // What a whole run writes, and how long it takes.
    const auto start = std::chrono::steady_clock::now();
    // This run goes into a folder that does not exist yet and is not cut short. Its result is the
    // measure for every round below, so the test stops if it fails.
    ASSERT_EQ(Run(options).Status, 0);
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const std::map<std::string, std::string> fresh = Contents(Dir());
    // Three folders, 120 files and 120 .inf files make 243.
    ASSERT_EQ(fresh.size(), std::size_t{Folders + 2 * Folders * FilesEach});
    // Every other file, and its .inf file, stands there beforehand.
    std::map<std::string, std::string> old;
    int index = 0;
    for (const auto& [name, bytes] : fresh) {
        // A folder's name ends the test before index++ is reached, so only files are numbered, in
        // the map's sorted order. The old text names its file and differs from the new, which lets
        // a torn file be told from both.
        if (name.back() != '/' && index++ % 2 == 0) old[name] = "old " + name;
    }
    const auto isTemporary = [](const std::string& path) {
        const std::string name = fs::path(path).filename().string();
        return name.starts_with(".") && name.ends_with(".part");
    };

    constexpr int MostRounds = 32;
    const auto roundsEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int killed = 0;
    // No new round starts once the 20 seconds are over, so a slow host does fewer rounds; a round
    // already begun is finished.
    for (int round = 0; round < MostRounds && std::chrono::steady_clock::now() < roundsEnd; ++round) {
        // Each round starts from the same state: the folder is emptied and only the old files are
        // put back.
        fs::remove_all(Dir());
        for (const auto& [name, bytes] : old) {
            fs::create_directories((Dir() / name).parent_path());
            fixtures::WriteFile(Dir() / name, Bytes(bytes.begin(), bytes.end()));
        }
        // Spread over the whole run, and a little beyond it.
        const auto delay = wholeRun * (round + 1) / (MostRounds - 4);
        const ProgramRun interrupted = RunNelkorDisk(
            {"extract-all", ImagePath(), Dir().string(), options[0], options[1]}, clitest::KilledAfter(delay));
        // A status of -1 marks a run that was killed. One that ended first is still checked in the
        // same way but does not count.
        if (interrupted.Status == -1) ++killed;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay.count()) + " us");

        for (const auto& [name, bytes] : Contents(Dir())) {
            // A temporary file may be left by a kill and is passed over here; the comparison after
            // the next run requires it to be gone.
            if (name.back() == '/' || isTemporary(name)) continue;
            ASSERT_TRUE(fresh.contains(name)) << name;
            const auto before = old.find(name);
            EXPECT_TRUE(bytes == fresh.at(name) || (before != old.end() && bytes == before->second)) << name << " is torn";
        }
        // The loop above sees only files that are there. This one catches an old file that was
        // removed before its new version had taken its place.
        for (const auto& [name, bytes] : old) EXPECT_TRUE(fs::exists(Dir() / name)) << name << " is gone";

        const ProgramRun next = Run(options);
        EXPECT_EQ(next.Status, 0) << next.Err;
        // Comparing the whole folder covers the new bytes of every file and also any temporary
        // file the killed run left, since none is in fresh.
        ASSERT_EQ(Contents(Dir()), fresh);
    }
    EXPECT_GT(killed, 0) << "no run was killed before it ended";
}

TEST_F(ExtractAll, DirIsMadeButNotItsParents) {
    // The image has only 0x1000 bytes, while $.LOADER begins at byte 0x10200, so that entry fails
    // and W.DATA can still be written.
    Write(fixtures::WorkedDfsExample(0x1000));
    const ProgramRun made = Run();
    EXPECT_EQ(made.Status, 1);  // $.LOADER runs past this short image
    EXPECT_TRUE(fs::is_regular_file(Dir() / "W.DATA"));

    // Two levels are missing. The program makes only the last folder of the path it is given, so
    // it must fail here without leaving the first level, no, behind.
    const fs::path deep = scratch_ / "no" / "such";
    const ProgramRun refused = RunNelkorDisk({"extract-all", ImagePath(), deep.string()});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, Message(deep.string() + ": No such file or directory"));
    EXPECT_FALSE(fs::exists(scratch_ / "no"));

    // The image itself is given as DIR: a file that exists, so it is refused for what it is and
    // not as a missing path.
    const ProgramRun notFolder = RunNelkorDisk({"extract-all", ImagePath(), ImagePath()});
    EXPECT_EQ(notFolder.Status, 1);
    EXPECT_EQ(notFolder.Err, Message(ImagePath() + ": exists and is not a folder"));
}

}  // namespace
