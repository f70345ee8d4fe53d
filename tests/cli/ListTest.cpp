// nelkor-disk list: the text lines and the JSON object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ImageBuilder.h"
#include "ProgramRun.h"

namespace {

using clitest::ProgramRun;
using clitest::RunNelkorDisk;
using fixtures::Bytes;

// One run of list: the image, the options after its path, and the whole of standard output
// expected.
struct Listing {
    std::string name;
    Bytes image;
    std::vector<std::string> options;
    std::string out;
};

// Each of these ends with status 0 and nothing on standard error, even the empty file and the
// directory past the end, which give an empty title and no entries. The sector of --dir may be
// decimal or hexadecimal, and 7 and 0X07 name the same directory.
TEST(List, PrintsTheLabelTheTitleAsReadAndOneDetailLineAnEntry) {
    const std::string hello = "HELLO       WR  00001900 0000801F 00012C 000C\n";
    const std::string games = "GAMES      DLR  00000000 00000000 000500 000E\n";
    const std::vector<Listing> listings{
        {"dfs worked example", fixtures::WorkedDfsExample(), {},
         "[DFS] UTILITY DISK\n"
         "$.LOADER     L  00FF1900 00FF8023 012345 0102\n"
         "W.DATA          00003000 00003000 000200 000A\n"},
        {"adfs worked example at 7", fixtures::WorkedAdfsExample(7), {"--dir", "7"}, "[ADFS] Examples\n" + hello + games},
        {"sector in hexadecimal", fixtures::WorkedAdfsExample(7), {"--dir", "0X07"}, "[ADFS] Examples\n" + hello + games},
        {"adfs root", fixtures::WorkedAdfsExample(7), {}, "[ADFS] $\nExamples   DLR  00000000 00000000 000500 0007\n"},
        {"trailing spaces of the title kept", fixtures::DfsImage("SPACES    ", {}), {}, "[DFS] SPACES    \n"},
        {"directory past the end of the image", fixtures::WorkedAdfsExample(7), {"--dir", "0xFFFFFF"}, "[ADFS] \n"},
        {"empty file", {}, {}, "[DFS] \n"},
    };
    for (const Listing& listing : listings) {
        const fixtures::ScratchFolder scratch;
        // The ending .img is neither .dsd nor .adl, so the name does not ask for an interleaved
        // layout.
        fixtures::WriteFile(scratch / "disk.img", listing.image);
        std::vector<std::string> args{"list", (scratch / "disk.img").string()};
        args.insert(args.end(), listing.options.begin(), listing.options.end());
        const ProgramRun run = RunNelkorDisk(args);
        EXPECT_EQ(run.Status, 0) << listing.name;
        EXPECT_EQ(run.Out, listing.out) << listing.name;
        EXPECT_EQ(run.Err, "") << listing.name;
    }
}

// Runs list with --json and parses what it prints. The checks here do not stop the test, but
// output that is not JSON makes the parse throw, which fails it.
nlohmann::json ListJson(const Bytes& image, std::vector<std::string> options) {
    const fixtures::ScratchFolder scratch;
    fixtures::WriteFile(scratch / "disk.img", image);
    std::vector<std::string> args{"list", (scratch / "disk.img").string(), "--json"};
    args.insert(args.end(), options.begin(), options.end());
    const ProgramRun run = RunNelkorDisk(args);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    return nlohmann::json::parse(run.Out);
}

// The expected object is kept as JSON text and parsed before it is compared, so the order of keys
// and the spacing do not matter.
struct JsonListing {
    std::string name;
    Bytes image;
    std::vector<std::string> options;
    const char* json;
};

// Whole objects are compared, so a key too many fails as well: "parent" belongs to the ADFS
// listing and must be absent from the DFS one. Numbers are decimal here, so the start sector 0102
// of the text is 258. DFS names keep the spaces that pad them to seven characters after the
// directory and dot.
TEST(List, JsonGivesFormatLayoutDriveSectorTitleParentAndEntries) {
    const std::vector<JsonListing> listings{
        {"dfs", fixtures::WorkedDfsExample(), {}, R"({
            "format": "DFS", "layout": "linear", "drive": 0, "sector": 0, "title": "UTILITY DISK",
            "entries": [
                {"name": "$.LOADER ", "attributes": "L", "load": 16718080, "exec": 16744483,
                 "length": 74565, "start_sector": 258, "is_directory": false},
                {"name": "W.DATA   ", "attributes": "", "load": 12288, "exec": 12288,
                 "length": 512, "start_sector": 10, "is_directory": false}
            ]})"},
        {"adfs", fixtures::WorkedAdfsExample(7), {"--dir", "7"}, R"({
            "format": "ADFS", "layout": "linear", "drive": 0, "sector": 7, "title": "Examples", "parent": 2,
            "entries": [
                {"name": "HELLO", "attributes": "WR", "load": 6400, "exec": 32799,
                 "length": 300, "start_sector": 12, "is_directory": false},
                {"name": "GAMES", "attributes": "DLR", "load": 0, "exec": 0,
                 "length": 1280, "start_sector": 14, "is_directory": true}
            ]})"},
    };
    for (const JsonListing& listing : listings) {
        EXPECT_EQ(ListJson(listing.image, listing.options), nlohmann::json::parse(listing.json)) << listing.name;
    }
}

// Names and titles are compared after parsing, so any valid escape will do as long as the
// character comes back, the final space included.
TEST(List, JsonKeepsEveryCharacterOfANameAndTitle) {
    const std::string name = "\x01\t\n\"\\\x1B\x7F/ ";
    // The largest values the fields hold: a load address of 32 bits, which would come out as -1 if
    // it were written as signed, and a start sector of 24 bits.
    Bytes image = fixtures::AdfsImage("T\x1F\"\\", {{name, "DR", 0xFFFFFFFF, 1, 0xFFFFFFFF, 0xFFFFFF}});
    const nlohmann::json listing = ListJson(image, {});
    EXPECT_EQ(listing["title"], "T\x1F\"\\");
    // Stops the test unless there is exactly one entry, since the lines below index it in a const
    // document.
    ASSERT_EQ(listing["entries"].size(), 1u);
    EXPECT_EQ(listing["entries"][0]["name"], name);
    EXPECT_EQ(listing["entries"][0]["load"], 0xFFFFFFFFu);
    EXPECT_EQ(listing["entries"][0]["start_sector"], 0xFFFFFFu);
    EXPECT_EQ(listing["entries"][0]["is_directory"], true);
}

}  // namespace
