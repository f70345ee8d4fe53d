#include "SeedImages.h"

#include "DoubleDensityImages.h"
#include "ScreenMemory.h"

namespace nelkor::fuzz {
namespace {

using fixtures::AdfsSlot;
using fixtures::Bytes;

// Fills bytes from pos on with a pattern, so that file data differs from zero.
void PutData(Bytes& image, std::size_t pos, std::size_t length) {
    for (std::size_t i = 0; i < length && pos + i < image.size(); ++i) image[pos + i] = static_cast<std::uint8_t>(i * 13 + 1);
}

Bytes DfsFiles() {
    Bytes image = fixtures::DfsImage("FUZZ DISK", {{"!BOOT", '$', false, 0, 0, 0x17, 2},
                                                   {"LOADER", '$', true, 0xFF1900, 0xFF8023, 0x150, 3},
                                                   {"DATA", 'W', false, 0x3000, 0x3000, 0x100, 5},
                                                   {"EMPTY", 'E', false, 0, 0, 0, 6}},
                                     0x700);
    PutData(image, 0x200, 0x500);
    return image;
}

Bytes DfsFull() {
    std::vector<fixtures::DfsFile> files;
    for (std::uint32_t j = 0; j < 31; ++j) {
        files.push_back({"F" + std::to_string(j), static_cast<char>('A' + j % 26), j % 3 == 0, 0x1900 + j, 0x8023,
                         j, 2 + j});
    }
    return fixtures::DfsImage("THIRTY-ONE!!", files, 0x2200);
}

// Root -> LIBRARY (7) -> Fonts (12), files in each; Fonts lists itself, its
// parent and the root, and its parent pointer names LIBRARY.
Bytes AdfsTree() {
    Bytes image = fixtures::AdfsImage("Tree", {{"LIBRARY", "DLR", 0, 0, 0x500, 7},
                                               {"!Boot", "WR", 0x1900, 0x801F, 0x40, 30},
                                               {"Empty", "R", 0, 0, 0, 31}},
                                      0x2000);
    fixtures::PutAdfsDirectory(image, 7, "Library", 2, {{"Fonts", "DR", 0, 0, 0x500, 12},
                                                       {"Tool      ", "LWR", 0xFFFF3000, 0xFFFF3100, 0x123, 17}});
    fixtures::PutAdfsDirectory(image, 12, "Fonts", 7, {{"Big", "WR", 0, 0, 0x100, 29},
                                                      {"Me", "DR", 0, 0, 0x500, 12},
                                                      {"Up", "DR", 0, 0, 0x500, 7},
                                                      {"Root", "DR", 0, 0, 0x500, 2},
                                                      {"Both", "EDR", 0, 0, 1, 28}});
    PutData(image, 17 * 256, 0x123);
    PutData(image, 28 * 256, 0x400);
    return image;
}

// 47 slots used, the last one naming the largest sector.
Bytes AdfsFullDirectory() {
    std::vector<AdfsSlot> slots;
    for (std::uint32_t i = 0; i < 47; ++i) slots.push_back({"File" + std::to_string(i), "WR", i, i, 0x10 * i, 7 + i % 4});
    slots.back() = {"Far", "DR", 0, 0, 0x500, 0xFFFFFF};
    Bytes image = fixtures::AdfsImage("All forty-seven", slots, 0xC00);
    PutData(image, 0x700, 0x500);
    return image;
}

// A root whose parent pointer names itself, holding names of odd bytes.
Bytes AdfsOddNames() {
    Bytes image = fixtures::AdfsImage("Odd\x01names\x7F", {{"\x01\x02\x7F", "R"}, {"a.b c  ", "ED"}, {"", "R"}});
    fixtures::Put(image, 0x200 + 5 + 26 * 3, {0xFF, 0xFE, 0x8D, 0x80, 0x7F, 0x0D});
    return image;
}

// An ADFS directory at the image's first byte: every input byte lies in a field.
Bytes DirectoryAtSectorZero() {
    Bytes image;
    fixtures::PutAdfsDirectory(image, 0, "At zero", 0xFFFFFF, {{"Dir", "DLR", 0, 0, 0x500, 0},
                                                               {"Long name!", "EDLWR", 0xFFFFFFFF, 0x12345678,
                                                                0xFFFFFFFF, 0xFFFFFF}});
    return image;
}

// The signature and little else: a root read mostly from missing bytes.
Bytes ShortAdfs() {
    Bytes image(600, 0);
    fixtures::PutText(image, 0x201, "Hugo");
    fixtures::Put(image, 0x205, {'S' | 0x80, 'H' | 0x80, 'O', 'R' | 0x80, 'T', 0x0D});
    return image;
}

// 62 files: 31 in each catalogue.
Bytes Dfs62Files() {
    std::vector<fixtures::DfsFile> first, second;
    for (std::uint32_t j = 0; j < 31; ++j) {
        first.push_back({"A" + std::to_string(j), '$', j % 2 == 0, 0x1900, 0x8023, 0x80, 4 + j});
        second.push_back({"B" + std::to_string(j), 'B', j % 3 == 0, 0x3000, 0x3000, 0x100, 40 + j});
    }
    Bytes image = fixtures::Dfs62Image("SIXTY-TWO", first, second, 0x4000);
    PutData(image, 0x400, 0x3C00);
    return image;
}

// Two sides of two tracks each, interleaved; a file on each crosses a track.
Bytes DfsDoubleSided() {
    Bytes side0 = fixtures::DfsImage("SIDE 0", {{"CROSS", '$', false, 0, 0, 0x300, 8}}, 0x1400);
    Bytes side1 = fixtures::DfsImage("SIDE 1", {{"CROSS", 'B', true, 0, 0, 0x300, 9}}, 0x1400);
    PutData(side0, 0x200, 0x1200);
    PutData(side1, 0x200, 0x1200);
    fixtures::PutDfsDiskSize(side0, 3, 800);
    return fixtures::InterleaveDfs(side0, side1);
}

// An ADFS L disk's first 16 KiB, interleaved: its first two tracks of each
// side, with a directory on track 1 and a file across tracks 1 and 2.
Bytes AdfsInterleaved() {
    Bytes linear = fixtures::AdfsImage("Interleaved", {{"Deep", "DLR", 0, 0, 0x500, 20}, {"Cross", "WR", 0, 0, 0x300, 30}},
                                       3 * 16 * 256);
    fixtures::PutAdfsDirectory(linear, 20, "Deep", 2, {{"Inner", "R", 0, 0, 0x40, 8}});
    PutData(linear, 30 * 256, 0x300);
    fixtures::PutAdfsFreeSpaceMap(linear, 2560, {{48, 2512}}, 1);
    Bytes image = fixtures::InterleaveAdfs(linear);
    image.resize(0x4000);
    return image;
}

}  // namespace

// An Opus DDOS side of four tracks: volume A from track 1, B from track 2.
Bytes OpusVolumes() {
    return fixtures::OpusSide(4, {{'A', 1, 1, "VOL A", {{"ONE", '$', false, 0x1900, 0x8023, 0x300, 0}}},
                                  {'B', 2, 2, "VOL B", {{"TWO", 'B', true, 0, 0, 0x180, 5}}}},
                              13);
}

// The 62-file double-density DFS on two tracks, its second catalogue used.
Bytes DfsDoubleDensity() {
    return fixtures::DoubleDensityDfsSide("DOUBLE", {{"ONE", '$', false, 0x1900, 0x1900, 0x200, 4}},
                                          {{"TWO", 'S', false, 0, 0, 0x100, 30}}, 2, 13);
}

std::vector<SeedImage> SeedImages() {
    return {
        {"empty", {}},
        {"one-byte", {0x41}},
        {"dfs-worked", fixtures::WorkedDfsExample()},
        {"dfs-files", DfsFiles()},
        {"dfs-full", DfsFull()},
        {"dfs-62-files", Dfs62Files()},
        {"dfs-double-sided", DfsDoubleSided()},
        {"adfs-worked", fixtures::WorkedAdfsExample(7, 0x1400)},
        {"adfs-tree", AdfsTree()},
        {"adfs-full-directory", AdfsFullDirectory()},
        {"adfs-odd-names", AdfsOddNames()},
        {"adfs-short", ShortAdfs()},
        {"adfs-interleaved", AdfsInterleaved()},
        {"directory-at-sector-0", DirectoryAtSectorZero()},
        {"opus-volumes", OpusVolumes()},
        {"dfs-double-density", DfsDoubleDensity()},
        {"teletext-title-page", fixtures::TitlePage()},
    };
}

}  // namespace nelkor::fuzz
