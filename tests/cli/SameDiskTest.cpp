// One disk kept in each kind of file that holds disks lists, walks and
// extracts exactly as the plain image does: gzipped, zipped (deflated and
// stored, beside a member that is no disk), as the one disk of an MMB file,
// recorded as an HFE file of its FM tracks, and, named, as a slot of an MMB
// file of several; a double-sided disk recorded lists as its .dsd does.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContainerBuilder.h"
#include "HfeImages.h"
#include "LayoutImages.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

// Padded with zeros to 80 tracks of 10 sectors of 256 bytes, 204,800 in all: the geometry
// HfeOfImages is told and the length of an MMB slot. The tests call this again for the bytes they
// expect, so it must give the same disk at each call.
Bytes Disk() {
    Bytes side = fixtures::DfsSide("THE DISK", '$', 7);
    side.resize(200 * 1024);
    return side;
}

// GoogleTest makes a new fixture for each test, so the files are written anew and a test may add
// its own beside them.
class SameDisk : public testing::Test {
protected:
    void SetUp() override {
        const Bytes disk = Disk();
        fixtures::WriteFile(scratch_ / "disk.ssd", disk);
        fixtures::WriteFile(scratch_ / "disk.ssd.gz", fixtures::GzipMember(disk, "disk.ssd"));
        fixtures::WriteFile(scratch_ / "deflated.zip",
                            fixtures::ZipArchive({fixtures::DeflatedPart("disk.ssd", disk),
                                                  fixtures::StoredPart("notes.txt", Bytes{'n', 'o'})})
                                .File);
        // The member's name is in capitals here and in small letters in deflated.zip; both have to
        // be taken for the disk.
        fixtures::WriteFile(scratch_ / "stored.zip", fixtures::ZipArchive({fixtures::StoredPart("DISK.SSD", disk)}).File);
        fixtures::WriteFile(scratch_ / "disk.hfe", fixtures::HfeOfImages({disk}, 80, 10, fixtures::TrackDensity::Fm, {}));
        // Cut after slot 4: a damaged MMB, whose slots inside the file read whole.
        constexpr std::uint64_t FourSlots = 8192 + 5 * 204800;
        // Slots count from 0, so five of them end with slot 4 and the file is 1,032,192 bytes
        // long. Slot 3 starts at 8,192 + 3 * 204,800 = 622,592 and ends at 827,392, well before
        // the cut.
        fixtures::WriteFile(scratch_ / "one.mmb", fixtures::AllBytes(*fixtures::MmbFile(1, {{3, "THE DISK", 0x0F, disk}}, FourSlots)));
        // Slot 1's 0x00 and slot 3's 0x0F are what the listing has to tell as read-only and
        // read-write.
        fixtures::WriteFile(scratch_ / "many.mmb",
                            fixtures::AllBytes(*fixtures::MmbFile(1,
                                                                  {{1, "OTHER", 0x00, fixtures::MmbSlotDisk("OTHER")},
                                                                   {3, "THE DISK", 0x0F, disk}},
                                                                  FourSlots)));
    }
    std::string Path(const std::string& name) const { return (scratch_ / name).string(); }

    fixtures::ScratchFolder scratch_;
};

// The paths of the files of a tree --json.
std::vector<std::string> FilePaths(const std::string& json) {
    std::vector<std::string> paths;
    // Output that is no JSON, such as the empty output of a failed run, throws here and fails the
    // test.
    const nlohmann::json tree = nlohmann::json::parse(json);
    for (const auto& entry : tree["entries"]) {
        if (!entry["is_directory"].get<bool>()) paths.push_back(entry["path"].get<std::string>());
    }
    return paths;
}

TEST_F(SameDisk, ListsWalksAndExtractsAsThePlainImage) {
    const std::string plain = Path("disk.ssd");
    const ProgramRun list = RunNelkorDisk({"list", plain});
    const ProgramRun tree = RunNelkorDisk({"tree", plain});
    ASSERT_EQ(list.Status, 0) << list.Err;
    const std::vector<std::string> files = FilePaths(RunNelkorDisk({"tree", plain, "--json"}).Out);
    // An empty list of files would let the extraction loop below pass without comparing anything.
    ASSERT_EQ(files.size(), 4u);
    for (const char* kept : {"disk.ssd.gz", "deflated.zip", "stored.zip", "one.mmb", "disk.hfe"}) {
        const std::string image = Path(kept);
        for (const auto& [command, expected] : {std::pair{"list", list}, std::pair{"tree", tree}}) {
            const ProgramRun run = RunNelkorDisk({command, image});
            EXPECT_EQ(run.Status, 0) << kept << " " << command << ": " << run.Err;
            EXPECT_EQ(run.Out, expected.Out) << kept << " " << command;
            // Nothing may be said of one.mmb either, although its file is cut: the disk it holds
            // is whole.
            EXPECT_EQ(run.Err, "") << kept << " " << command;
        }
        EXPECT_EQ(FilePaths(RunNelkorDisk({"tree", image, "--json"}).Out), files) << kept;
        for (const std::string& file : files) {
            // Paths taken from the plain image work unchanged in a container of one disk, with no
            // slot number before them.
            const ProgramRun extracted = RunNelkorDisk({"extract", image, file, "-o", "-"});
            EXPECT_EQ(extracted.Status, 0) << kept << " " << file << ": " << extracted.Err;
            EXPECT_EQ(extracted.Out, RunNelkorDisk({"extract", plain, file, "-o", "-"}).Out) << kept << " " << file;
        }
    }
}

TEST_F(SameDisk, ASlotOfAnMmbOfSeveralIsNamedByItsNumber) {
    const std::string many = Path("many.mmb");
    const ProgramRun disks = RunNelkorDisk({"list", many});
    EXPECT_EQ(disks.Status, 0) << disks.Err;
    // Compares what follows the first line. Without a newline find gives npos, and npos + 1 wraps
    // to 0, so the whole output is compared and the test fails.
    EXPECT_EQ(disks.Out.substr(disks.Out.find('\n') + 1),
              "1  :1  DFS  OTHER  (read-only, titled OTHER in the index)\n"
              "2  :3  DFS  THE DISK  (read-write, titled THE DISK in the index)\n");
    // --disk takes the slot's number, not the row's: the list has two rows, and 3 is still right.
    EXPECT_EQ(RunNelkorDisk({"list", many, "--disk", "3"}).Out, RunNelkorDisk({"list", Path("disk.ssd")}).Out);
    const std::vector<std::string> files = FilePaths(RunNelkorDisk({"tree", many, "--json"}).Out);
    ASSERT_EQ(files.size(), 4u);  // slot 1's disk is formatted, and holds no file
    EXPECT_EQ(files[0], ":3.$.BOOT");
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Dropping the three characters of ":3." gives the plain image's path: ":3.$.BOOT" becomes
        // "$.BOOT".
        EXPECT_EQ(RunNelkorDisk({"extract", many, files[i], "-o", "-"}).Out,
                  RunNelkorDisk({"extract", Path("disk.ssd"), files[i].substr(3), "-o", "-"}).Out)
            << files[i];
    }
    const ProgramRun none = RunNelkorDisk({"extract", many, "$.BOOT", "-o", "-"});
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Err, "nelkor-disk: " + many + ": it holds 2 disks: name one, as in :1.$.NAME; the disks are :1, :3\n");
    const ProgramRun extracted = RunNelkorDisk({"extract-all", many, Path("out")});
    EXPECT_EQ(extracted.Status, 0) << extracted.Err;
    // extract-all puts slot 3's files in the folder 3. LAST's 0x500 bytes are five sectors, 795 to
    // 799 of the 800, so this checks the slot to its very end.
    EXPECT_EQ(fixtures::ReadFile(scratch_ / "out" / "3" / "$.LAST"),
              fixtures::SectorBytes(Disk(), 795, 0x500));
}

TEST_F(SameDisk, ARecordingOfTwoSidesListsAsItsDsd) {
    const Bytes other = fixtures::DfsSide("OTHER SIDE", 'B', 11);
    fixtures::WriteFile(scratch_ / "both.dsd", fixtures::InterleaveDfs(Disk(), other));
    fixtures::HfeOptions options;
    options.Sides = 2;
    fixtures::WriteFile(scratch_ / "both.hfe", fixtures::HfeOfImages({Disk(), other}, 80, 10, fixtures::TrackDensity::Fm, options));
    for (const char* command : {"tree", "list"}) {
        const ProgramRun recorded = RunNelkorDisk({command, Path("both.hfe")});
        EXPECT_EQ(recorded.Status, 0) << command << ": " << recorded.Err;
        EXPECT_EQ(recorded.Out, RunNelkorDisk({command, Path("both.dsd")}).Out) << command;
    }
    // DFS calls the second side of drive 0 drive 2, so :2.B.LAST is read from the side titled
    // OTHER SIDE.
    EXPECT_EQ(RunNelkorDisk({"extract", Path("both.hfe"), ":2.B.LAST", "-o", "-"}).Out,
              RunNelkorDisk({"extract", Path("both.dsd"), ":2.B.LAST", "-o", "-"}).Out);
    const ProgramRun info = RunNelkorDisk({"info", Path("both.hfe")});
    EXPECT_NE(info.Out.find("layout: interleaved (as the recording holds it: 2 sides of 10 sectors a track)\n"),
              std::string::npos)
        << info.Out;
}

// A sector whose data fails its CRC reads as zeros and is told: once on
// standard error by every command, sector by sector by info; the listing is
// the disk's all the same.
TEST_F(SameDisk, ASectorOfTheRecordingThatFailsItsCrcIsTold) {
    const Bytes disk = Disk();
    std::vector<fixtures::HfeTrack> tracks;
    for (int track = 0; track < 80; ++track) {
        std::vector<fixtures::TrackSector> sectors = fixtures::ImageTrack(disk, track, 10, 0);
        // The flag has to be set before RecordTrack encodes the sectors, which is why the tracks
        // are built one by one here and not by HfeOfImages.
        if (track == 40) sectors[0].BadDataCrc = true;  // sector 400, the first of MIDDLE
        tracks.push_back({{fixtures::RecordTrack(fixtures::TrackDensity::Fm, sectors), {}}});
    }
    fixtures::WriteFile(scratch_ / "bad.hfe", fixtures::HfeFile(tracks, {}));
    const std::string image = Path("bad.hfe");
    const std::string told = "nelkor-disk: " + image + ": 1 of the recording's sectors is missing or fails its CRC, "
                             "and reads as zeros (info names them)\n";
    const ProgramRun list = RunNelkorDisk({"list", image});
    EXPECT_EQ(list.Status, 0);
    // DFS keeps its catalogue in sectors 0 and 1, so a bad sector 400 leaves the listing alone.
    EXPECT_EQ(list.Out, RunNelkorDisk({"list", Path("disk.ssd")}).Out);
    EXPECT_EQ(list.Err, told);
    const ProgramRun middle = RunNelkorDisk({"extract", image, "$.MIDDLE", "-o", "-"});
    EXPECT_EQ(middle.Err, told);
    Bytes expected = fixtures::SectorBytes(disk, 400, 0x200);
    // MIDDLE's 0x200 bytes are sectors 400 and 401: the first 256 become zeros and the second 256
    // stay as on the disk.
    std::fill(expected.begin(), expected.begin() + 256, 0);
    EXPECT_EQ(middle.Out, std::string(expected.begin(), expected.end()));
    const ProgramRun info = RunNelkorDisk({"info", image});
    // The sector is named by its place on the track: 400 / 10 is track 40, remainder 0.
    EXPECT_NE(info.Out.find("recording: 1 sector missing or failing its CRC, read as zeros:\n  side 0, track 40, sector 0"),
              std::string::npos)
        << info.Out;
    EXPECT_NE(info.Out.find("recognised: an HFE recording (version 1)"), std::string::npos) << info.Out;
}

}  // namespace
