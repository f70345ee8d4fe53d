#include "model/SectorMap.h"

#include <gtest/gtest.h>

#include "ImageBuilder.h"

namespace {

using fixtures::Bytes;
using nelkor::Layout;
using nelkor::SectorMap;
using nelkor::TrackShape;

constexpr TrackShape DfsTracks{10, 0};
constexpr TrackShape AdfsTracks{16, 1280};

TEST(SectorMap, PositionsOfEachLayout) {
    struct Case {
        const char* what;
        SectorMap map;
        int side;
        std::uint64_t sector;
        std::optional<std::uint64_t> position;
    };
    const Case cases[] = {
        {"linear", SectorMap(Layout::Linear, DfsTracks), 0, 5, 0x500},
        {"linear, a 24-bit sector", SectorMap(Layout::Linear, AdfsTracks), 0, 0xFFFFFF, 0xFFFFFF00},
        {"linear has one side", SectorMap(Layout::Linear, DfsTracks), 1, 0, std::nullopt},
        {"DFS, end of track 0", SectorMap(Layout::Interleaved, DfsTracks), 0, 9, 9 * 256},
        {"DFS, side 1 track 0", SectorMap(Layout::Interleaved, DfsTracks), 1, 0, 2560},
        {"DFS, side 0 track 1", SectorMap(Layout::Interleaved, DfsTracks), 0, 10, 2 * 2560},
        {"DFS, side 1 track 79", SectorMap(Layout::Interleaved, DfsTracks), 1, 799, (2 * 79 + 1) * 2560 + 9 * 256},
        {"DFS has two sides", SectorMap(Layout::Interleaved, DfsTracks), 2, 0, std::nullopt},
        {"ADFS, end of track 0", SectorMap(Layout::Interleaved, AdfsTracks), 0, 15, 15 * 256},
        {"ADFS, track 1 of side 0", SectorMap(Layout::Interleaved, AdfsTracks), 0, 16, 2 * 4096},
        {"ADFS, last of side 0", SectorMap(Layout::Interleaved, AdfsTracks), 0, 1279, (2 * 79) * 4096 + 15 * 256},
        {"ADFS, first of side 1", SectorMap(Layout::Interleaved, AdfsTracks), 0, 1280, 4096},
        {"ADFS, the last sector", SectorMap(Layout::Interleaved, AdfsTracks), 0, 2559, 640 * 1024 - 256},
        {"ADFS, past the last sector", SectorMap(Layout::Interleaved, AdfsTracks), 0, 2560, std::nullopt},
        {"ADFS, a 24-bit sector", SectorMap(Layout::Interleaved, AdfsTracks), 0, 0xFFFFFF, std::nullopt},
        {"ADFS sides are one run", SectorMap(Layout::Interleaved, AdfsTracks), 1, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.map.Position(c.side, c.sector), c.position) << c.what;
}

TEST(SectorMap, SidesHeldAndSidesApart) {
    EXPECT_EQ(SectorMap(Layout::Linear, DfsTracks).Sides(), 1);
    EXPECT_EQ(SectorMap(Layout::Linear, DfsTracks).SeparateSides(), 1);
    EXPECT_EQ(SectorMap(Layout::Interleaved, DfsTracks).Sides(), 2);
    EXPECT_EQ(SectorMap(Layout::Interleaved, DfsTracks).SeparateSides(), 2);
    EXPECT_EQ(SectorMap(Layout::Interleaved, AdfsTracks).Sides(), 2);
    EXPECT_EQ(SectorMap(Layout::Interleaved, AdfsTracks).SeparateSides(), 1);
}

// Two DFS tracks of each side, byte i of the image being i % 251.
Bytes Numbered(std::size_t size) {
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i % 251);
    return image;
}

TEST(SectorReader, ARunAcrossATrackMapsEachSector) {
    const Bytes bytes = Numbered(4 * 2560);
    const auto image = nelkor::BytesInMemory(bytes);
    const nelkor::SectorReader reader(*image, SectorMap(Layout::Interleaved, DfsTracks));
    Bytes run(300);
    reader.Read(0, 9, run);  // side 0's sector 9, then its sector 10 on track 1
    Bytes expected(bytes.begin() + 9 * 256, bytes.begin() + 10 * 256);
    expected.insert(expected.end(), bytes.begin() + 2 * 2560, bytes.begin() + 2 * 2560 + 44);
    EXPECT_EQ(run, expected);
}

TEST(SectorReader, PastTheEndReadsZeroAndIsNotHeld) {
    const Bytes bytes = Numbered(2560 + 512);  // side 0's track 0, two sectors of side 1's
    const auto image = nelkor::BytesInMemory(bytes);
    const nelkor::SectorReader reader(*image, SectorMap(Layout::Interleaved, DfsTracks));
    Bytes run(3 * 256, 0xEE);
    reader.Read(1, 1, run);
    Bytes expected(run.size(), 0);  // side 1's sector 1, then nothing
    std::copy(bytes.begin() + 2560 + 256, bytes.end(), expected.begin());
    EXPECT_EQ(run, expected);

    struct Case {
        int side;
        std::uint64_t sector, length;
        bool held;
        std::uint64_t heldLength;  // the bytes before the first that the image lacks
    };
    for (const Case c : {Case{1, 0, 512, true, 512}, Case{1, 0, 513, false, 512}, Case{1, 2, 0, true, 0},
                         Case{1, 3, 0, false, 0}, Case{0, 0, 2560, true, 2560}, Case{0, 9, 257, false, 256},
                         Case{2, 0, 0, false, 0}, Case{0, 0xFFFFFF, 0xFFFFFFFF, false, 0}}) {
        EXPECT_EQ(reader.Holds(c.side, c.sector, c.length), c.held) << c.side << " " << c.sector << " " << c.length;
        EXPECT_EQ(reader.HeldLength(c.side, c.sector, c.length), c.heldLength)
            << c.side << " " << c.sector << " " << c.length;
    }
}

// The held bytes end where the image does, inside a sector too, and at the
// first sector missing even when later sectors of the run lie inside.
TEST(SectorReader, HeldLengthEndsAtTheFirstByteMissing) {
    const auto partSector = nelkor::BytesInMemory(Numbered(600));
    const nelkor::SectorReader linear(*partSector, SectorMap(Layout::Linear, DfsTracks));
    EXPECT_EQ(linear.HeldLength(0, 1, 1000), 344u);
    EXPECT_EQ(linear.HeldLength(0, 1, 300), 300u);

    // ADFS: logical sector 1279 (side 0's last) lies far into the file,
    // sector 1280 (side 1's first) near its start.
    const auto twoTracks = nelkor::BytesInMemory(Numbered(2 * 4096));
    const nelkor::SectorReader adfs(*twoTracks, SectorMap(Layout::Interleaved, AdfsTracks));
    EXPECT_EQ(adfs.HeldLength(0, 15, 2 * 256), 256u);   // sector 16 is on track 1, past the end
    EXPECT_EQ(adfs.HeldLength(0, 1279, 2 * 256), 0u);   // held: sector 1280 only
    EXPECT_EQ(adfs.HeldLength(0, 1280, 2 * 256), 512u);
}

// What a viewer shows of a run that leaves the image: the bytes up to the
// first one missing, also when the run stops inside a sector or at a hole.
TEST(SectorReader, HeldLengthStopsAtTheFirstByteMissing) {
    const Bytes bytes = Numbered(2560 + 300);  // side 0's track 0, then 300 bytes of side 1's
    const auto image = nelkor::BytesInMemory(bytes);
    const nelkor::SectorReader reader(*image, SectorMap(Layout::Interleaved, DfsTracks));
    struct Case {
        int side;
        std::uint64_t sector, length, held;
    };
    for (const Case c : {Case{0, 0, 2560, 2560}, Case{0, 9, 257, 256}, Case{0, 3, 0, 0}, Case{1, 0, 256, 256},
                         Case{1, 0, 1000, 300}, Case{1, 1, 44, 44}, Case{1, 1, 45, 44}, Case{1, 2, 10, 0},
                         Case{2, 0, 10, 0}, Case{0, 0xFFFFFF, 0xFFFFFFFF, 0}}) {
        EXPECT_EQ(reader.HeldLength(c.side, c.sector, c.length), c.held) << c.side << " " << c.sector << " " << c.length;
    }
}

}  // namespace
