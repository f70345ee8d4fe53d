// The command line on disks inside files and on the newer formats: a disk
// of volumes lists them, each named as paths name it, and every path that
// is printed is taken back; what no format knows says so; info explains
// what it recognised, and checks what does not add up when asked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DoubleDensityImages.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;
using fixtures::DfsFile;

// Turns image bytes into a string, so that they can be compared with what the program wrote.
std::string Text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

const DfsFile One{"ONE", '$', false, 0x1900, 0x8023, 0x300, 0};
// The start sector 0x410 is 1040. That is past 1023, the highest number ten bits hold, and still
// inside the 1080 sectors of volume B.
const DfsFile Far{"FAR", 'B', false, 0, 0, 0x100, 0x410};

class DisksInFiles : public testing::Test {
protected:
    void SetUp() override {
        // Volume A takes 16 tracks from track 1 and volume B 60 tracks from track 17; at 18
        // sectors a track that is 288 and 1080 sectors. The closing 5 must match the 5 given to
        // FileData in the tests, or the extracted bytes would not compare equal.
        fixtures::WriteFile(scratch_ / "opus.sdd",
                            fixtures::OpusSide(80, {{'A', 1, 16, "VOLUME A", {One}}, {'B', 17, 60, "VOLUME B", {Far}}}, 5));
    }
    std::string Path(const std::string& name) const { return (scratch_ / name).string(); }

    fixtures::ScratchFolder scratch_;
};

TEST_F(DisksInFiles, AVolumeIsNamedAsPathsNameIt) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const std::string opus = Path("opus.sdd");
    // --disk takes a volume with or without its colon, and a path that names no volume finds $.ONE
    // in volume 0A. A volume that is not there gives status 2 when --disk names it, but status 1
    // when it is part of a path.
    const Case cases[] = {
        {{"list", opus}, 0,
         "an Opus DDOS disk holds 2 volumes:\n"
         "1  :0A  Opus DDOS  VOLUME A\n"
         "2  :0B  Opus DDOS  VOLUME B\n",
         ""},
        {{"list", opus, "--disk", "0B"}, 0, "[Opus DDOS] VOLUME B\nB.FAR           00000000 00000000 000100 0410\n", ""},
        {{"list", opus, "--disk", ":0A"}, 0, "[Opus DDOS] VOLUME A\n$.ONE           00001900 00008023 000300 0000\n", ""},
        {{"tree", opus}, 0,
         ":0A.$.ONE       00001900 00008023 000300 0000\n"
         ":0B.B.FAR       00000000 00000000 000100 0410\n",
         ""},
        {{"tree", opus, "--disk", "0B"}, 0, ":0B.B.FAR       00000000 00000000 000100 0410\n", ""},
        {{"extract", opus, ":0B.B.FAR", "-o", "-"}, 0, Text(fixtures::FileData(Far, 5)), ""},
        {{"extract", opus, "$.ONE", "-o", "-"}, 0, Text(fixtures::FileData(One, 5)), ""},
        {{"list", opus, "--disk", "0C"}, 2, "", "nelkor-disk: " + opus + ": this disk has no volume 0C (it has volumes 0A and 0B)\n"},
        {{"extract", opus, ":0C.$.ONE", "-o", "-"}, 1, "",
         "nelkor-disk: " + opus + ": this disk has no volume 0C (it has volumes 0A and 0B)\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunNelkorDisk(c.args);
        const std::string shown = testing::PrintToString(c.args);
        EXPECT_EQ(run.Status, c.status) << shown;
        EXPECT_EQ(run.Out, c.out) << shown;
        EXPECT_EQ(run.Err, c.err) << shown;
    }
}

TEST_F(DisksInFiles, InfoExplainsANewerFormatAndEachVolume) {
    const ProgramRun run = RunNelkorDisk({"info", Path("opus.sdd")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // In volume A, $.ONE has 0x300 bytes, three sectors of 256, so 285 of 288 are free. In volume
    // B, B.FAR fills one sector and 1079 of 1080 are free.
    EXPECT_EQ(run.Out,
              "recognised: an Opus DDOS disk; track 0 sector 16 holds a disc catalogue of 1,440 sectors, 18 a track, "
              "with 2 volumes (AB)\n"
              "format: Opus DDOS\n"
              "layout: linear (the name does not end in .ddd)\n"
              "sides: 1\n"
              "volume 0A:\n  title: VOLUME A\n  boot option: 0 (none)\n  sectors: 288\n  files: 1\n  directories: 0\n"
              "  sectors used: 3\n  sectors free: 285\n"
              "volume 0B:\n  title: VOLUME B\n  boot option: 0 (none)\n  sectors: 1080\n  files: 1\n  directories: 0\n"
              "  sectors used: 1\n  sectors free: 1079\n");
    const nlohmann::json json = nlohmann::json::parse(RunNelkorDisk({"info", Path("opus.sdd"), "--json"}).Out);
    // Index 1 is the second volume. Its list of faults must be present and empty even without
    // --check; a missing key would read as null and fail the comparison.
    EXPECT_EQ(json["drives"][1]["volume"], "0B");
    EXPECT_EQ(json["drives"][1]["does_not_add_up"], nlohmann::json::array());
}

TEST_F(DisksInFiles, ExtractAllPutsEachVolumeInAFolderOfItsName) {
    const ProgramRun run = RunNelkorDisk({"extract-all", Path("opus.sdd"), Path("out")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Text(fixtures::ReadFile(scratch_ / "out" / "0A" / "$.ONE")), Text(fixtures::FileData(One, 5)));
    EXPECT_EQ(Text(fixtures::ReadFile(scratch_ / "out" / "0B" / "B.FAR")), Text(fixtures::FileData(Far, 5)));
    // With --disk the files go straight into DIR, with no folder for the volume.
    const ProgramRun one = RunNelkorDisk({"extract-all", Path("opus.sdd"), Path("one"), "--disk", "0B"});
    EXPECT_EQ(one.Status, 0) << one.Err;
    EXPECT_EQ(Text(fixtures::ReadFile(scratch_ / "one" / "B.FAR")), Text(fixtures::FileData(Far, 5)));
}

TEST_F(DisksInFiles, WhatNoFormatKnowsSaysSoAndIsReadAllTheSame) {
    // The letter e is 0x65, or 101, which is not a multiple of 8. The 600 bytes reach past 0x204,
    // or 516, so both tests named in the message look at bytes that are there.
    fixtures::WriteFile(scratch_ / "notes.img", Bytes(600, 'e'));
    const std::string line = "nelkor-disk: " + Path("notes.img") +
                             ": does not look like a disk image (sector 1 byte 5, eight times the number of files of a "
                             "DFS catalogue, is not a multiple of 8, and bytes 0x201 to 0x204 are not Hugo); read as "
                             "DFS all the same\n";
    // The message is a warning: it goes to standard error, and the command still does its work and
    // ends with status 0.
    for (const char* command : {"list", "tree", "info"}) {
        const ProgramRun run = RunNelkorDisk({command, Path("notes.img")});
        EXPECT_EQ(run.Status, 0) << command;
        EXPECT_EQ(run.Err, line) << command;
    }
    EXPECT_EQ(RunNelkorDisk({"list", Path("notes.img")}).Out.substr(0, 6), "[DFS] ");
}

TEST_F(DisksInFiles, CheckSaysWhatDoesNotAddUpOnAPlainImage) {
    // 0x1000 bytes are 16 sectors, while the catalogue is made to record 40. The sectors used are
    // 2 for the catalogue, 292 for $.LOADER (0x12345 bytes) and 2 for W.DATA (0x200 bytes), 296 in
    // all. 40 - 296 is -256, so the free count must be able to go below zero.
    Bytes damaged = fixtures::WorkedDfsExample(0x1000);
    fixtures::PutDfsDiskSize(damaged, 0, 40);
    fixtures::WriteFile(scratch_ / "damaged.ssd", damaged);
    const ProgramRun plain = RunNelkorDisk({"info", Path("damaged.ssd")});
    EXPECT_EQ(plain.Out.find("recognised"), std::string::npos) << "a plain image is described as it always was";
    const ProgramRun checked = RunNelkorDisk({"info", Path("damaged.ssd"), "--check"});
    EXPECT_EQ(checked.Status, 0);
    EXPECT_EQ(checked.Out,
              "recognised: a DFS disk; its catalogue's 40 sectors are more than the image's 16\n"
              "format: DFS\nlayout: linear (the name does not end in .dsd or .adl)\nsides: 1\n"
              "drive 0:\n  title: UTILITY DISK\n  boot option: 0 (none)\n  sectors: 40\n  files: 2\n  directories: 0\n"
              "  sectors used: 296\n  sectors free: -256\n"
              "  does not add up:\n"
              "    the disk records 40 sectors, and the image holds 16 of them\n"
              "    $.LOADER runs past the end of the image\n");
}

TEST_F(DisksInFiles, DriveTakesExactlyZeroOrTwo) {
    // Read as numbers, 02, 0x2 and both spellings with a space would be 2, and -0 would be 0, so
    // the text itself has to match. 99999999999 does not fit in 32 bits and must be refused like
    // the others.
    for (const char* drive : {"02", "0x2", " 2", "99999999999", "-0", "2 "}) {
        const ProgramRun run = RunNelkorDisk({"list", Path("opus.sdd"), "--drive", drive});
        EXPECT_EQ(run.Status, 2) << drive;
        EXPECT_EQ(run.Err, "nelkor-disk: --drive: " + std::string(drive) + " not in {0,2}\nRun 'nelkor-disk --help' for usage.\n")
            << drive;
    }
}

}  // namespace
