/*
 * Builds disk images at fixed sectors from fixed patterns, so that each call with the same
 * arguments gives the same bytes. The functions first plan the sectors, then have the fixtures
 * write directories and catalogues that point at them, and lastly put the files' data in place
 * with PutData. A slot and the data it points at agree only because both use the same sector
 * constant or lambda, so a layout must be changed in both at once. The recordings wrap FullDfsDisk
 * and FullFloppy instead of laying out discs of their own.
 */
#include "BenchImages.h"

#include "HfeImages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr std::size_t KiB = 1024;
// The root takes sectors 2 to 6, so the Library directory follows it directly.
constexpr std::uint32_t LibrarySector = 7;
constexpr std::uint32_t PictureSector = 16;
// The Picture fills 204,800 / 256 = 800 sectors, 16 to 815, which puts the program at 816.
constexpr std::uint32_t ProgramSector = PictureSector + PictureLength / 256;

// Pads to two digits, so 7 gives "07"; 120 stays at three.
std::string Numbered(const char* stem, int number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return stem + digits;
}

// The bytes of a file from sector on, as far as they lie inside the image.
void PutData(fixtures::Bytes& image, std::uint32_t sector, const fixtures::Bytes& data) {
    // Widened before multiplying, so that a high sector number cannot overflow 32 bits.
    const std::size_t start = std::size_t{sector} * 256;
    // Without this the subtraction below would wrap. On the 64 KiB disk of 256 sectors the
    // program, at sector 816, ends here, and the Picture is cut after 240 sectors.
    if (start >= image.size()) return;
    const std::size_t inside = std::min(data.size(), image.size() - start);
    std::copy_n(data.begin(), inside, image.begin() + static_cast<std::ptrdiff_t>(start));
}

// length bytes of a pattern that differs from file to file.
fixtures::Bytes Pattern(std::uint32_t length, std::uint32_t seed) {
    fixtures::Bytes data(length);
    // Only the low byte is kept: seed 3 gives 3, 10, 17 and so on. As 7 is odd, every byte value
    // comes once in each 256 bytes; the seed counts modulo 256.
    for (std::uint32_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return data;
}

fixtures::Bytes FloppyCatalogue(std::size_t size) {
    const fixtures::Bytes program = BasicProgram();
    const auto programLength = static_cast<std::uint32_t>(program.size());
    std::vector<fixtures::AdfsSlot> root;
    // The notes all start at the same sector, so 45 entries take up hardly any of the disk.
    for (int note = 1; note <= 45; ++note) {
        root.push_back({Numbered("Note", note), "WR", 0xFFFFFF00, 0xFFFFFF00, 300, 12});
    }
    root.push_back({"Library", "DLR", 0, 0, 0x500, LibrarySector});
    // Must stay at index 46, behind 45 notes and the Library, because PictureSlot names it by that
    // number. It is also the last of the 47 slots that a directory has.
    root.push_back({"Picture", "LR", 0x3000, 0x3000, PictureLength, PictureSector});
    fixtures::Bytes image = fixtures::AdfsImage("Benchmarks", root, size);
    fixtures::PutAdfsDirectory(image, LibrarySector, "Library", 2,
                               {{"Fonts", "WR", 0x1900, 0x1900, 512, 13},
                                {"Program", "WR", 0x1900, 0x8023, programLength, ProgramSector}});
    PutData(image, PictureSector, Pattern(PictureLength, 3));
    PutData(image, ProgramSector, program);
    return image;
}

}  // namespace

fixtures::Bytes SmallFloppy() { return FloppyCatalogue(64 * KiB); }

fixtures::Bytes FullFloppy() { return FloppyCatalogue(640 * KiB); }

fixtures::Bytes HardDisk() { return FloppyCatalogue(64 * KiB * KiB); }

void WriteLargeHardDisc(const std::filesystem::path& path) {
    constexpr std::uint32_t Sectors = static_cast<std::uint32_t>(LargeHardDiscSize / 256);
    constexpr std::uint32_t BigAt = 0x1000;
    std::vector<fixtures::AdfsSlot> slots;
    for (std::uint32_t i = 0; i < 10; ++i) slots.push_back({"Note" + std::to_string(i), "WR", 0, 0, 0x100, 0x100 + i});
    slots.push_back({"Big", "WR", 0x8000, 0x8000, LargeEntryLength, BigAt});
    fixtures::Bytes head = fixtures::AdfsImage("Large", slots);
    // 4096 + 1,048,576 = sector 1,052,672, the first behind Big; the free run goes from there to
    // the end of the disc.
    const std::uint32_t used = BigAt + LargeEntryLength / 256;
    fixtures::PutAdfsFreeSpaceMap(head, Sectors, {{used, Sectors - used}}, 0);
    std::vector<std::pair<std::uint64_t, fixtures::Bytes>> pieces{{0, head}};
    // One mark for each of the 256 MiB, 16 bytes holding the number of the MiB, 0 to 255, which
    // just fits a byte. Big starts at 0x1000 * 256, exactly 1 MiB into the disc.
    for (std::uint64_t mib = 0; mib < LargeEntryLength >> 20; ++mib) {
        pieces.push_back({std::uint64_t{BigAt} * 256 + (mib << 20), fixtures::Bytes(16, static_cast<std::uint8_t>(mib))});
    }
    fixtures::WriteSparseFile(path, LargeHardDiscSize, pieces);
}

fixtures::Bytes BigEntry() {
    constexpr std::uint32_t start = 7;
    // The image ends with the last byte of the entry, so PutData cuts nothing off.
    fixtures::Bytes image = fixtures::AdfsImage("Big", {{"Dump", "WR", 0x8000, 0x8000, BigEntryLength, start}},
                                                std::size_t{start} * 256 + BigEntryLength);
    PutData(image, start, Pattern(BigEntryLength, 5));
    return image;
}

fixtures::Bytes BasicProgram() {
    constexpr std::size_t Size = 20 * KiB;
    constexpr std::uint8_t LineStart = 0x0D;
    // Bytes from 0x80 up stand for keywords; these are a handful of them.
    const std::uint8_t keywords[] = {0xF1, 0xE3, 0xEB, 0xF4, 0xE7, 0x8B, 0xDE};
    fixtures::Bytes program;
    // The 64 bytes are room for one more line and the end mark. The longest lines have 40 bytes,
    // so the program stays below Size: it stops after 516 lines with 20,426 bytes.
    for (int line = 1; program.size() + 64 < Size; ++line) {
        fixtures::Bytes text;
        const std::string words = "count%=count%+" + std::to_string(line) + ":name$=\"Line " +
                                  std::to_string(line) + "\"";
        text.push_back(keywords[line % std::size(keywords)]);
        text.insert(text.end(), words.begin(), words.end());
        text.push_back(keywords[(line + 3) % std::size(keywords)]);
        const int number = line * 10;
        program.push_back(LineStart);
        program.push_back(static_cast<std::uint8_t>(number >> 8));
        program.push_back(static_cast<std::uint8_t>(number & 0xFF));
        // The 4 counts the line start, the two number bytes and this byte itself; it must fit one
        // byte, and the longest line gives 40.
        program.push_back(static_cast<std::uint8_t>(4 + text.size()));  // the whole line's length
        program.insert(program.end(), text.begin(), text.end());
    }
    program.push_back(LineStart);
    program.push_back(0xFF);
    return program;
}

fixtures::Bytes FullDfsDisk() {
    std::vector<fixtures::DfsFile> files;
    for (int file = 0; file < 31; ++file) {
        // 4000 bytes take 16 sectors, so a step of 20 keeps the files apart. The last starts at
        // 602, well inside the 800 sectors.
        const auto start = static_cast<std::uint32_t>(2 + 20 * file);
        files.push_back({Numbered("PROG", file), file % 2 ? 'W' : '$', file % 3 == 0, 0x1900, 0x8023, 4000, start});
    }
    return fixtures::DfsImage("BENCHMARKS", files, 200 * KiB);
}

fixtures::Bytes DirectoryTree(int directories) {
    constexpr int Fanout = 10;
    const auto sectorOf = [](int directory) { return static_cast<std::uint32_t>(2 + 5 * directory); };
    // The sector behind the last directory is also the length of the image, so the tree ends
    // without spare room.
    fixtures::Bytes image(std::size_t{sectorOf(directories)} * 256, 0);
    for (int directory = 0; directory < directories; ++directory) {
        std::vector<fixtures::AdfsSlot> slots;
        // Directory 3 has the children 31 to 40, and (37 - 1) / 10 leads from child 37 back to 3.
        // The second condition cuts the last family short when the count runs out.
        for (int child = directory * Fanout + 1; child <= directory * Fanout + Fanout && child < directories; ++child) {
            // The children of one directory are ten consecutive numbers, so the remainder of 100
            // still gives each its own name.
            slots.push_back({Numbered("Dir", child % 100), "DLR", 0, 0, 0x500, sectorOf(child)});
        }
        for (int file = 0; file < 4; ++file) {
            // The files point at sector 0, which exists in the image, and so need no space of
            // their own.
            slots.push_back({Numbered("File", file), "WR", 0x1900, 0x8023, 256, 0});
        }
        const int parent = directory == 0 ? 0 : (directory - 1) / Fanout;
        fixtures::PutAdfsDirectory(image, sectorOf(directory), Numbered("Level", directory % 100), sectorOf(parent),
                                   slots);
    }
    return image;
}

fixtures::Bytes WideTree() {
    constexpr int Fanout = 47;
    // 1 + 47 + 2209 = 2257 directories.
    constexpr int Directories = 1 + Fanout + Fanout * Fanout;  // the root, the first level, the second
    const auto sectorOf = [](int directory) { return static_cast<std::uint32_t>(2 + 5 * directory); };
    fixtures::Bytes image(std::size_t{sectorOf(Directories)} * 256, 0);
    for (int directory = 0; directory < Directories; ++directory) {
        std::vector<fixtures::AdfsSlot> slots;
        for (int slot = 0; slot < Fanout; ++slot) {
            const int child = directory * Fanout + slot + 1;  // breadth first
            // Directory 47 has 2256 as its last child, the highest number there is, and directory
            // 48 would begin at 2257. So a directory holds either 47 directories or 47 files,
            // without a mixture.
            if (child < Directories) {
                slots.push_back({Numbered("Dir", slot), "DLR", 0, 0, 0x500, sectorOf(child)});
            } else {
                slots.push_back({Numbered("File", slot), "WR", 0x1900, 0x8023, 256, 0});
            }
        }
        const int parent = directory == 0 ? 0 : (directory - 1) / Fanout;
        fixtures::PutAdfsDirectory(image, sectorOf(directory), Numbered("Level", directory % 100), sectorOf(parent),
                                   slots);
    }
    return image;
}

fixtures::Bytes FileSet(int files) {
    constexpr int PerDirectory = 40;
    constexpr int MostInRoot = 47;
    constexpr std::uint32_t FileSectors = FileSetFileLength / 256;
    const int directories = (files + PerDirectory - 1) / PerDirectory;
    // More sets than the root holds go in groups of PerDirectory below it.
    const int groups = directories > MostInRoot ? (directories + PerDirectory - 1) / PerDirectory : 0;
    const auto directorySector = [](int directory) { return static_cast<std::uint32_t>(7 + 5 * directory); };
    // Groups are numbered on behind the sets and use the same sector rule: with 50 sets, group 0
    // lies at 7 + 5 * 50 = 257 and the files begin at 267.
    const auto groupSector = [&](int group) { return directorySector(directories + group); };
    const std::uint32_t firstFileSector = directorySector(directories + groups);
    const auto fileSector = [&](int file) { return firstFileSector + static_cast<std::uint32_t>(file) * FileSectors; };

    std::vector<fixtures::AdfsSlot> sets;
    for (int directory = 0; directory < directories; ++directory) {
        sets.push_back({Numbered("Set", directory + 1), "DLR", 0, 0, 0x500, directorySector(directory)});
    }
    // The sets stay in their own list, since the groups and the names of the directories still
    // need them when the root lists only groups.
    std::vector<fixtures::AdfsSlot> root = sets;
    if (groups > 0) {
        root.clear();
        for (int group = 0; group < groups; ++group) {
            root.push_back({Numbered("Group", group + 1), "DLR", 0, 0, 0x500, groupSector(group)});
        }
    }
    fixtures::Bytes image = fixtures::AdfsImage("Files", root, std::size_t{fileSector(files)} * 256);
    for (int group = 0; group < groups; ++group) {
        const auto first = sets.begin() + group * PerDirectory;
        const std::vector<fixtures::AdfsSlot> held(first, first + std::min(PerDirectory, directories - group * PerDirectory));
        fixtures::PutAdfsDirectory(image, groupSector(group), root[static_cast<std::size_t>(group)].Name, 2, held);
    }
    for (int directory = 0; directory < directories; ++directory) {
        std::vector<fixtures::AdfsSlot> slots;
        // The last set may be partly filled: of 50 files the second set gets 10.
        for (int file = directory * PerDirectory; file < std::min(files, (directory + 1) * PerDirectory); ++file) {
            slots.push_back({Numbered("File", file % PerDirectory + 1), "WR", 0x1900, 0x8023, FileSetFileLength,
                             fileSector(file)});
            PutData(image, fileSector(file), Pattern(FileSetFileLength, static_cast<std::uint32_t>(file)));
        }
        // Must name the group that lists this directory above; both go by runs of PerDirectory.
        const std::uint32_t parent = groups > 0 ? groupSector(directory / PerDirectory) : 2;
        fixtures::PutAdfsDirectory(image, directorySector(directory), sets[static_cast<std::size_t>(directory)].Name,
                                   parent, slots);
    }
    return image;
}

fixtures::Bytes DfsRecording() {
    const fixtures::Bytes side = FullDfsDisk();
    // 80 tracks of 10 sectors of 256 bytes are 200 KiB, the size of one side.
    return fixtures::HfeOfImages({side, side}, 80, 10, fixtures::TrackDensity::Fm, {});
}

fixtures::Bytes AdfsLRecording() {
    const fixtures::Bytes disk = FullFloppy();
    // The first 320 KiB become one side and the rest the other, each 80 * 16 * 256 bytes.
    const auto half = disk.begin() + static_cast<std::ptrdiff_t>(disk.size() / 2);
    fixtures::HfeOptions options;
    options.Version = 3;
    options.Opcodes = true;
    return fixtures::HfeOfImages({{disk.begin(), half}, {half, disk.end()}}, 80, 16, fixtures::TrackDensity::Mfm,
                                 options);
}

}  // namespace bench
