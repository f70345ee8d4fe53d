/*
 * Checks Disk::Find, which turns a typed path into an entry, its full path and its side, or into a
 * message saying why not. Each test builds a disk and hands a table of lookups to ExpectLookups.
 * ADFS paths are followed directory by directory from the root, while a DFS name is matched whole
 * in one drive's catalogue.
 */
#include <gtest/gtest.h>

#include "model/Disk.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"

namespace {

using fixtures::Bytes;
using nelkor::Disk;

// One row serves success and failure alike; rows that expect a reason leave the sector at 0, and
// it is not compared.
struct Lookup {
    std::string path;
    int side;
    std::string found;  // the path found, or the reason
    std::uint32_t sector = 0;
};

void ExpectLookups(const Disk& disk, const std::vector<Lookup>& lookups) {
    for (const Lookup& lookup : lookups) {
        const auto found = disk.Find(lookup.path, lookup.side);
        if (found) {
            EXPECT_EQ(found->Path, lookup.found) << lookup.path;
            EXPECT_EQ(found->Entry.StartSector, lookup.sector) << lookup.path;
            // Drive 2 is side 1. A path without a drive prefix, as on a single-sided disk, must
            // report side 0.
            EXPECT_EQ(found->Side, found->Path.starts_with(":2.") ? 1 : 0) << lookup.path;
        } else {
            EXPECT_EQ(found.Reason(), lookup.found) << lookup.path;
        }
    }
}

// An exact match wins over one that ignores case: "elite" finds sector 22, while "Elite" fits two
// entries equally and is refused. Case is ignored only when that leaves a single candidate, as
// with "Games.chess". The leading $ may be left out, and filling spaces are dropped from the path
// returned.
TEST(DiskLookup, AdfsPathsFromTheRoot) {
    Bytes image = fixtures::AdfsImage("$", {{"Games", "DR", 0, 0, 0x500, 7}, {"Readme  ", "R", 0, 0, 1, 20},
                                            {"ELITE", "R", 0, 0, 1, 21}, {"elite", "R", 0, 0, 1, 22}},
                                      0x2000);
    fixtures::PutAdfsDirectory(image, 7, "Games", 2, {{"Elite", "WR", 0, 0, 1, 30}, {"Chess", "WR", 0, 0, 1, 31}});
    ExpectLookups(Disk::FromBytes(image), {
        {"$.Games.Elite", 0, "$.Games.Elite", 30},
        {"Games.chess", 0, "$.Games.Chess", 31},
        {"$.Readme  ", 0, "$.Readme", 20},
        {"elite", 0, "$.elite", 22},
        {"Elite", 0, "'Elite' matches several entries of $ when case is ignored (ELITE, elite); give the name in its exact case"},
        {"$.Readme.X", 0, "$.Readme is not a directory"},
        {"$.Games.Pong", 0, "no entry 'Pong' in $.Games, which holds: Elite, Chess"},
        {"$", 0, "$ is the root directory, not a file"},
        {":0.$.Games.Elite", 0, "$.Games.Elite", 30},
        {":2.$.Games", 0, "this disk has no drive 2 (it has drive 0)"},
    });
}

// A point or backslash within an ADFS name is escaped in a path, as the
// walk writes it; a DFS name is a whole path and needs no escape.
TEST(DiskLookup, NamesHoldingPointsAreNamedByEscapes) {
    Bytes image = fixtures::AdfsImage("$", {{"Games", "DR", 0, 0, 0x500, 7}, {"a\\b", "R", 0, 0, 1, 20}}, 0x2000);
    // A file "Hi.Score" and a directory "Hi" stand side by side, so the escape alone decides
    // between them: without it the point steps into Hi, where there is no Score.
    fixtures::PutAdfsDirectory(image, 7, "Games", 2,
                               {{"Hi.Score", "WR", 0, 0, 1, 30}, {"Hi", "DR", 0, 0, 0x500, 12}, {"v1.", "R", 0, 0, 1, 31}});
    fixtures::PutAdfsDirectory(image, 12, "Hi", 7, {{"Other", "R", 0, 0, 1, 32}});
    ExpectLookups(Disk::FromBytes(image), {
        {"$.Games.Hi\\.Score", 0, "$.Games.Hi\\.Score", 30},
        {"games.hi\\.score", 0, "$.Games.Hi\\.Score", 30},
        {"$.Games.v1\\.", 0, "$.Games.v1\\.", 31},
        {"$.Games.Hi.Other", 0, "$.Games.Hi.Other", 32},
        {"$.Games.Hi.Score", 0, "no entry 'Score' in $.Games.Hi, which holds: Other"},
        {"$.Games.Score", 0, "no entry 'Score' in $.Games, which holds: Hi\\.Score, Hi, v1\\."},
        {"a\\\\b", 0, "$.a\\\\b", 20},
        {"a\\b", 0, "$.a\\\\b", 20},  // a backslash before anything else stands for itself
    });
    Bytes dfs = fixtures::DfsImage("", {{"A.B", '$', false, 0, 0, 1, 2}});
    ExpectLookups(Disk::FromBytes(dfs), {{"$.A.B", 0, "$.A.B", 2}});
}

// The side passed in applies only when the path names no drive, so ":0.$.boot" is found on drive 0
// even with side 1. On a two-sided disk the paths found carry their drive; on a one-sided disk
// they don't, even if the drive was typed. ":-2" is read as a drive number and refused, but ":x"
// is no number, so the whole text is looked up as a name.
TEST(DiskLookup, DfsNamesAndDrives) {
    const Disk dsd = Disk::FromBytes(fixtures::InterleaveDfs(fixtures::DfsSide("ZERO", '$', 7), fixtures::DfsSide("TWO", 'B', 11)),
                                     "disk.dsd");
    ExpectLookups(dsd, {
        {"$.CROSS", 0, ":0.$.CROSS", 8},
        {":2.B.LAST", 0, ":2.B.LAST", 795},
        {"B.BOOT", 1, ":2.B.BOOT", 2},
        {":0.$.boot", 1, ":0.$.BOOT", 2},
        {"B.BOOT", 0, "no entry 'B.BOOT' in the catalogue of drive 0, which holds: $.BOOT, $.CROSS, $.MIDDLE, $.LAST"},
        {":1.$.BOOT", 0, "this disk has no drive 1 (it has drives 0 and 2)"},
        {":4.$.BOOT", 0, "this disk has no drive 4 (it has drives 0 and 2)"},
        {":-2.$.BOOT", 0, "this disk has no drive -2 (it has drives 0 and 2)"},
        {":x.$.BOOT", 0, "no entry ':x.$.BOOT' in the catalogue of drive 0, which holds: $.BOOT, $.CROSS, $.MIDDLE, $.LAST"},
    });
    ExpectLookups(Disk::FromBytes(fixtures::WorkedDfsExample(), "disk.ssd"), {
        {"$.LOADER", 0, "$.LOADER", 0x102},
        {":0.W.DATA", 0, "W.DATA", 0xA},
        {"LOADER", 0, "no entry 'LOADER' in the catalogue, which holds: $.LOADER, W.DATA"},
        {":2.W.DATA", 0, "this disk has no drive 2 (it has drive 0)"},
    });
}

}  // namespace
