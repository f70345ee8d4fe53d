#include "BenchImages.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr std::size_t KiB = 1024;
constexpr std::uint32_t PictureSector = 16;
constexpr std::uint32_t LibrarySector = 7;

std::string Numbered(const char* stem, int number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return stem + digits;
}

fixtures::Bytes FloppyCatalogue(std::size_t size) {
    std::vector<fixtures::AdfsSlot> root;
    for (int note = 1; note <= 45; ++note) {
        root.push_back({Numbered("Note", note), "WR", 0xFFFFFF00, 0xFFFFFF00, 300, 12});
    }
    root.push_back({"Library", "DLR", 0, 0, 0x500, LibrarySector});
    root.push_back({"Picture", "LR", 0x3000, 0x3000, PictureLength, PictureSector});
    fixtures::Bytes image = fixtures::AdfsImage("Benchmarks", root, size);
    fixtures::PutAdfsDirectory(image, LibrarySector, "Library", 2, {{"Fonts", "WR", 0x1900, 0x1900, 512, 13}});
    for (std::uint32_t i = 0; i < PictureLength; ++i) {
        image[PictureSector * 256 + i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return image;
}

}  // namespace

fixtures::Bytes FullFloppy() { return FloppyCatalogue(640 * KiB); }

fixtures::Bytes HardDisk() { return FloppyCatalogue(64 * KiB * KiB); }

fixtures::Bytes FullDfsDisk() {
    std::vector<fixtures::DfsFile> files;
    for (int file = 0; file < 31; ++file) {
        const auto start = static_cast<std::uint32_t>(2 + 20 * file);
        files.push_back({Numbered("PROG", file), file % 2 ? 'W' : '$', file % 3 == 0, 0x1900, 0x8023, 4000, start});
    }
    return fixtures::DfsImage("BENCHMARKS", files, 200 * KiB);
}

fixtures::Bytes DirectoryTree(int directories) {
    constexpr int Fanout = 10;
    const auto sectorOf = [](int directory) { return static_cast<std::uint32_t>(2 + 5 * directory); };
    fixtures::Bytes image(std::size_t{sectorOf(directories)} * 256, 0);
    for (int directory = 0; directory < directories; ++directory) {
        std::vector<fixtures::AdfsSlot> slots;
        for (int child = directory * Fanout + 1; child <= directory * Fanout + Fanout && child < directories; ++child) {
            slots.push_back({Numbered("Dir", child % 100), "DLR", 0, 0, 0x500, sectorOf(child)});
        }
        for (int file = 0; file < 4; ++file) {
            slots.push_back({Numbered("File", file), "WR", 0x1900, 0x8023, 256, 0});
        }
        const int parent = directory == 0 ? 0 : (directory - 1) / Fanout;
        fixtures::PutAdfsDirectory(image, sectorOf(directory), Numbered("Level", directory % 100), sectorOf(parent),
                                   slots);
    }
    return image;
}

}  // namespace bench
