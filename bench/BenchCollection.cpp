/*
 * Fills a folder with generated DFS and ADFS disk images and returns how many images, bytes and
 * entries went into it. Lengths, names and contents come from one Numbers stream with a fixed
 * seed, so the order of the draws is part of the result: adding, dropping or moving a draw changes
 * what follows. WriteMixedCollection takes whole images from DfsSide and AdfsDisk and repeats some
 * of them, while WriteManyEntries lays out its own ADFS disks with full directories. Both first
 * fill a SharedContents pool, from which about a tenth of the files take their bytes.
 */
#include "BenchCollection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "ImageBuilder.h"

namespace bench {
namespace {

constexpr std::uint32_t Sector = 256;
constexpr int ImagesPerFolder = 100;

// A reproducible stream of numbers (splitmix64), one seed a collection.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // The bound must not be 0, since the remainder is taken by it.
    std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>(Next() % bound); }
    // Both ends can come up: Between(8, 31) adds 8 to a draw from 0 to 23.
    std::uint32_t Between(std::uint32_t low, std::uint32_t high) { return low + Below(high - low + 1); }

    // Each draw gives eight bytes and the last is cut to what is left: 20 bytes take three draws,
    // the third giving four. The words are copied in the machine's own byte order.
    fixtures::Bytes Bytes(std::size_t length) {
        fixtures::Bytes bytes(length);
        for (std::size_t at = 0; at < length; at += 8) {
            const std::uint64_t word = Next();
            std::memcpy(bytes.data() + at, &word, std::min<std::size_t>(8, length - at));
        }
        return bytes;
    }

private:
    std::uint64_t state_;
};

// Contents that several disks hold: a !BOOT, a common loader, a font.
class SharedContents {
public:
    // Filling the pool uses up draws, so another count or range of lengths also changes the disks
    // made after it.
    SharedContents(Numbers& numbers, int count, std::uint32_t shortest, std::uint32_t longest) {
        for (int i = 0; i < count; ++i) contents_.push_back(numbers.Bytes(numbers.Between(shortest, longest)));
    }
    // The pool must hold at least one content, or Below would get a bound of 0.
    const fixtures::Bytes& Pick(Numbers& numbers) const { return contents_[numbers.Below(static_cast<std::uint32_t>(contents_.size()))]; }

private:
    std::vector<fixtures::Bytes> contents_;
};

// Capitals only: Mixed lowers just A to Z, and Named relies on there being no digits to keep its
// names apart.
constexpr std::array<const char*, 32> Words{
    "GAME", "LOADER", "DATA", "SCREEN", "MUSIC", "LEVEL", "TITLE", "SPRITE", "CODE", "FONT", "INTRO",
    "MAP",  "SCORES", "MENU", "SOUND",  "TUNE",  "BOOT",  "PART",  "TEXT",   "TOOL", "DEMO", "PICTURE",
    "MAZE", "ROOMS",  "CHARS", "NOTES", "UTIL",  "MAIN",  "BASIC", "LIB",    "HELP", "SETUP"};

// Cuts the word, not the number, to keep within most characters: with most 7, PICTURE and 12 give
// "PICTU12". As the words hold no digits, different numbers give different names within a
// directory. The number may not have more digits than most, or the subtraction would wrap.
std::string Named(Numbers& numbers, std::size_t most, int number) {
    std::string name = Words[numbers.Below(Words.size())];
    const std::string digits = std::to_string(number);
    name.resize(std::min(name.size(), most - digits.size()));
    return name + digits;
}

// ADFS writes names in mixed case: "Level12".
std::string Mixed(std::string name) {
    // Starts at 1 to leave the first letter a capital; digits pass unchanged.
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    }
    return name;
}

// Copies all of data without clipping, so it must end inside the image. DfsSide and AdfsDisk stop
// before a file that would not fit.
void PutData(fixtures::Bytes& image, std::uint32_t sector, const fixtures::Bytes& data) {
    std::copy(data.begin(), data.end(), image.begin() + static_cast<std::ptrdiff_t>(std::size_t{sector} * Sector));
}

// Rounds up to whole sectors: 256 bytes take 1, 257 take 2, and 0 take none.
std::uint32_t SectorsOf(std::size_t length) { return static_cast<std::uint32_t>((length + Sector - 1) / Sector); }

// The length of the next of files files that together fill about room
// sectors: from half to one and a half of the even share.
std::uint32_t LengthOfShare(Numbers& numbers, std::uint32_t room, std::uint32_t files) {
    // For 200 sectors and 20 files the share is 200 * 256 / 20 = 2560 bytes, and the lengths run
    // from 1280 to 3840.
    const std::uint32_t share = std::max<std::uint32_t>(1, room * Sector / std::max<std::uint32_t>(1, files));
    // A share of 1 makes the lower end 0, so the outer max keeps the file from being empty.
    return std::max<std::uint32_t>(1, numbers.Between(share / 2, share + share / 2));
}

// A DFS side of sectors sectors, 8 to 31 files filling half to nine tenths
// of it.
fixtures::Bytes DfsSide(Numbers& numbers, const SharedContents& shared, int number, std::uint32_t sectors,
                        std::uint64_t& entries) {
    const std::uint32_t files = numbers.Between(8, 31);
    // Two sectors are taken off for the catalogue; of 400 sectors, 398 remain and the files aim at
    // 199 to 358 of them.
    const std::uint32_t room = (sectors - 2) * numbers.Between(50, 90) / 100;
    std::vector<fixtures::DfsFile> catalogue;
    std::vector<std::pair<std::uint32_t, fixtures::Bytes>> data;
    std::uint32_t next = 2;
    for (std::uint32_t file = 0; file < files; ++file) {
        fixtures::Bytes bytes = numbers.Below(10) == 0 ? shared.Pick(numbers)
                                                       : numbers.Bytes(LengthOfShare(numbers, room, files));
        // The lengths only average out to room, so a run of long files can still reach the end of
        // the side. The side then simply holds fewer files than were drawn.
        if (next + SectorsOf(bytes.size()) > sectors) break;
        const char directory = numbers.Below(4) == 0 ? 'W' : '$';
        std::string name = file == 0 ? "!BOOT" : Named(numbers, 7, static_cast<int>(file));
        const std::uint32_t load = numbers.Below(2) ? 0x1900 : 0xFF3000;
        catalogue.push_back({name, directory, numbers.Below(5) == 0, load, load + 0x23,
                             static_cast<std::uint32_t>(bytes.size()), next});
        // A shared content was copied into bytes above, so this move takes nothing from the pool.
        // From here the length must be read from data, as the next line does.
        data.emplace_back(next, std::move(bytes));
        next += SectorsOf(data.back().second.size());
    }
    // The catalogue lists the files from the last on the disk to the first.
    std::reverse(catalogue.begin(), catalogue.end());
    // The contents go in after the image is made. Each keeps its own start sector in data, so
    // reversing the catalogue does not matter to them.
    fixtures::Bytes image = fixtures::DfsImage("DISK" + std::to_string(number), catalogue, std::size_t{sectors} * Sector);
    fixtures::PutDfsDiskSize(image, numbers.Below(4), sectors);
    for (const auto& [sector, bytes] : data) PutData(image, sector, bytes);
    entries += catalogue.size();
    return image;
}

// An ADFS disk of sectors sectors: a root of 5 to 20 files and 2 to 4
// directories of 5 to 30 files each, filling half to nine tenths of it.
fixtures::Bytes AdfsDisk(Numbers& numbers, const SharedContents& shared, int number, std::uint32_t sectors,
                         std::uint64_t& entries) {
    constexpr std::uint32_t Root = 2;
    constexpr std::uint32_t DirectorySectors = fixtures::DirectorySize / Sector;
    const std::uint32_t directories = numbers.Between(2, 4);
    std::vector<std::uint32_t> counts{numbers.Between(5, 20)};
    for (std::uint32_t d = 0; d < directories; ++d) counts.push_back(numbers.Between(5, 30));
    std::uint32_t files = 0;
    for (const std::uint32_t count : counts) files += count;
    // The directories lie one after another behind the root, and the files follow them. The sector
    // is needed before room, which is a part of what is left.
    std::uint32_t next = Root + DirectorySectors * (1 + directories);
    const std::uint32_t room = (sectors - next) * numbers.Between(50, 90) / 100;

    fixtures::Bytes image(std::size_t{sectors} * Sector, 0);
    std::vector<std::vector<fixtures::AdfsSlot>> slots(counts.size());
    for (std::uint32_t d = 0; d < directories; ++d) {
        // The "s" keeps a directory apart from the root's files, whose numbers also start at 0:
        // "Game0s" beside "Game0".
        slots[0].push_back({Mixed(Named(numbers, 10, static_cast<int>(d))) + "s", "DLR", 0, 0, fixtures::DirectorySize,
                            Root + DirectorySectors * (1 + d)});
    }
    // Index 0 is the root, whose files go behind the directory slots already there; index d + 1 is
    // directory d.
    for (std::size_t d = 0; d < counts.size(); ++d) {
        for (std::uint32_t file = 0; file < counts[d]; ++file) {
            fixtures::Bytes bytes = numbers.Below(10) == 0 ? shared.Pick(numbers)
                                                           : numbers.Bytes(LengthOfShare(numbers, room, files));
            // Leaves only this directory. The next ones still try, and a shorter file may yet fit.
            if (next + SectorsOf(bytes.size()) > sectors) break;
            const std::uint32_t load = numbers.Below(2) ? 0x1900 : 0xFFFF0E00;
            // The members of a braced list are evaluated from left to right, so the name is drawn
            // before the attributes on any compiler.
            slots[d].push_back({Mixed(Named(numbers, 10, static_cast<int>(file))), numbers.Below(5) ? "WR" : "LWR", load,
                                load, static_cast<std::uint32_t>(bytes.size()), next});
            PutData(image, next, bytes);
            next += SectorsOf(bytes.size());
        }
    }
    fixtures::PutAdfsDirectory(image, Root, "Disk" + std::to_string(number), Root, slots[0]);
    // The first slots of the root are its directories in order, so slot d names and places the
    // directory whose files are in slots[d + 1].
    for (std::uint32_t d = 0; d < directories; ++d) {
        fixtures::PutAdfsDirectory(image, slots[0][d].StartSector, slots[0][d].Name, Root, slots[d + 1]);
    }
    // The files lie without gaps, so one run from next to the end of the disk is all the free
    // space.
    fixtures::PutAdfsFreeSpaceMap(image, sectors, {{next, sectors - next}}, static_cast<std::uint8_t>(numbers.Below(4)));
    // Counts the directories through their slots in the root; the root itself is not counted.
    for (const auto& directory : slots) entries += directory.size();
    return image;
}

// Image 1234 with ".ssd" goes to "012/disk-01234.ssd" below the folder.
std::filesystem::path PlaceOf(const std::filesystem::path& folder, int image, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d/disk-%05d%s", image / ImagesPerFolder, image, extension);
    return folder / name;
}

// Counts the image and its bytes but not its entries, which the callers add. Folders that exist
// already are left as they are.
void Write(WrittenCollection& written, const std::filesystem::path& path, const fixtures::Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    fixtures::WriteFile(path, bytes);
    ++written.Images;
    written.Bytes += bytes.size();
}

}  // namespace

WrittenCollection WriteMixedCollection(const std::filesystem::path& folder, int images) {
    constexpr int CopyEvery = 20;
    constexpr int CopiedFrom = 7;  // images back
    Numbers numbers(1);
    const SharedContents shared(numbers, 300, 100, 8000);
    WrittenCollection written;
    struct Made {
        fixtures::Bytes Bytes;
        std::uint64_t Entries = 0;
        const char* Extension = "";
    };
    // The last seven images, the oldest in front, so that a copy needs no reading back from disk.
    std::deque<Made> recent;
    for (int image = 0; image < images; ++image) {
        Made made;
        const int kind = image % 100;
        std::uint64_t& counted = made.Entries;
        // Tested before the kind, and it draws nothing: image 19 repeats image 12 with its
        // contents, entries and extension. By then recent holds its full seven.
        if (image % CopyEvery == CopyEvery - 1 && recent.size() >= CopiedFrom) {
            made = recent[recent.size() - CopiedFrom];
        } else if (kind < 60) {
            made.Bytes = DfsSide(numbers, shared, image, 400, counted);
            made.Extension = ".ssd";
        } else if (kind < 78) {
            made.Bytes = DfsSide(numbers, shared, image, 800, counted);
            made.Extension = ".ssd";
        } else if (kind < 80) {
            // Made in a statement of its own because the order in which arguments are evaluated is
            // not fixed; with both sides built inside the call, the draws could change places.
            const fixtures::Bytes side0 = DfsSide(numbers, shared, image, 800, counted);
            made.Bytes = fixtures::InterleaveDfs(side0, DfsSide(numbers, shared, image, 800, counted));
            made.Extension = ".dsd";
        } else if (kind < 93) {
            made.Bytes = AdfsDisk(numbers, shared, image, 640, counted);
            made.Extension = ".adf";
        } else if (kind < 98) {
            made.Bytes = AdfsDisk(numbers, shared, image, 1280, counted);
            made.Extension = ".adf";
        } else {
            made.Bytes = fixtures::InterleaveAdfs(AdfsDisk(numbers, shared, image, 2560, counted));
            made.Extension = ".adl";
        }
        // Must come before made is moved into recent.
        written.Entries += made.Entries;
        Write(written, PlaceOf(folder, image, made.Extension), made.Bytes);
        recent.push_back(std::move(made));
        if (recent.size() > CopiedFrom) recent.pop_front();
    }
    return written;
}

// Each disk has five directories of 47 slots, the root among them, which makes 235 entries. Whole
// disks are written, so the total can pass the number asked for: 1000 entries take five disks and
// give 1175.
WrittenCollection WriteManyEntries(const std::filesystem::path& folder, std::uint64_t entries) {
    constexpr std::uint32_t Sectors = 640;
    constexpr std::uint32_t Root = 2;
    constexpr std::uint32_t Directories = 4;
    constexpr std::uint32_t Slots = 47;
    constexpr int EliteEvery = 43;  // disks: about one entry in 10,000
    Numbers numbers(2);
    const SharedContents shared(numbers, 5000, 64, 700);
    WrittenCollection written;
    for (int disk = 0; written.Entries < entries; ++disk) {
        fixtures::Bytes image(std::size_t{Sectors} * Sector, 0);
        std::vector<std::vector<fixtures::AdfsSlot>> slots(1 + Directories);
        for (std::uint32_t d = 0; d < Directories; ++d) {
            slots[0].push_back({Mixed(Named(numbers, 10, static_cast<int>(d))) + "s", "DLR", 0, 0,
                                fixtures::DirectorySize, Root + 5 * (1 + d)});
        }
        std::uint32_t next = Root + 5 * (1 + Directories);
        for (std::size_t d = 0; d < slots.size(); ++d) {
            // Starts behind the slots already there, four in the root and none elsewhere, so that
            // each directory ends up with 47.
            for (std::uint32_t slot = static_cast<std::uint32_t>(slots[d].size()); slot < Slots; ++slot) {
                const fixtures::Bytes bytes = numbers.Below(10) == 0 ? shared.Pick(numbers) : numbers.Bytes(numbers.Between(64, 700));
                // The first file slot of the root on disks 0, 43, 86 and so on: 43 * 235 = 10,105
                // entries from one to the next.
                const bool elite = d == 0 && slot == Directories && disk % EliteEvery == 0;
                const std::string name = elite ? "Elite" : Mixed(Named(numbers, 10, static_cast<int>(slot)));
                slots[d].push_back({name, "WR", 0x1900, 0x8023, static_cast<std::uint32_t>(bytes.size()), next});
                PutData(image, next, bytes);
                next += SectorsOf(bytes.size());
            }
        }
        fixtures::PutAdfsDirectory(image, Root, "Many" + std::to_string(disk), Root, slots[0]);
        for (std::uint32_t d = 0; d < Directories; ++d) {
            fixtures::PutAdfsDirectory(image, slots[0][d].StartSector, slots[0][d].Name, Root, slots[d + 1]);
        }
        fixtures::PutAdfsFreeSpaceMap(image, Sectors, {{next, Sectors - next}}, 0);
        Write(written, PlaceOf(folder, disk, ".adf"), image);
        // This sum ends the outer loop, as Write does not touch the entries.
        for (const auto& directory : slots) written.Entries += directory.size();
    }
    return written;
}

}  // namespace bench
