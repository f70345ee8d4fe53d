// Writes the sample disks into the folder named on the command line:
// sample-dfs.img and sample-adfs.adf, a few readable text files in the
// directories of each format, so that both programs have something to
// show, and sample-screens.ssd, two saved screens to draw.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "ImageBuilder.h"
#include "ScreenMemory.h"

namespace {

using fixtures::Bytes;

// Builds three disk images in memory and writes each one out whole. The two DFS disks come from
// tables of DfsSample, which DfsDisk places one after another from sector 2. The ADFS disk comes
// from a tree of Items, which AdfsLayout walks depth first, giving out sectors as it goes. In
// both, a file must have its start sector before the catalogue or directory that lists it can be
// written, so placing comes before listing. The texts describe the disks they are stored on and
// have to be kept in step with the tables and the tree.
constexpr std::uint32_t SectorBytes = 256;

// Rounds up to whole sectors: 0 bytes take none, 256 take one and 257 take two.
std::uint32_t SectorsFor(std::size_t length) {
    return static_cast<std::uint32_t>((length + SectorBytes - 1) / SectorBytes);
}

// The file count, the directories and the locked $.LOADER named here are those of the table in
// SampleDfs, so a change there needs one here.
const std::string DfsReadme =
    "SAMPLE DFS DISK\n"
    "\n"
    "A 40-track DFS disk made by the Nelkor disk investigator's\n"
    "sample generator. Its catalogue holds five files in three of\n"
    "the disk's one-letter directories: $, W and G. $.LOADER is\n"
    "locked.\n"
    "\n"
    "Try:\n"
    "  nelkor-disk list sample-dfs.img\n"
    "  nelkor-disk extract sample-dfs.img '$.HELLO' -o -\n";

const std::string HelloListing =
    "   10 REM Greets the user and counts to five\n"
    "   20 CLS\n"
    "   30 INPUT \"What is your name\", N$\n"
    "   40 PRINT \"Hello, \"; N$; \"!\"\n"
    "   50 FOR I% = 1 TO 5\n"
    "   60   PRINT I%, I% * I%\n"
    "   70 NEXT I%\n"
    "   80 END\n";

const std::string LoaderListing =
    "   10 REM Loader: clears the screen, then runs HELLO\n"
    "   20 CLS\n"
    "   30 PRINT \"Loading...\"\n"
    "   40 RUN \"HELLO\"\n";

const std::string WordsText =
    "apple\nbanana\ncherry\ndamson\nelderberry\nfig\ngrape\n";

// Used on both formats: as G.SCORES on the DFS disk and as Games.Scores on the ADFS one.
const std::string ScoresText =
    "HIGH SCORES\n"
    "1. ANNA   12400\n"
    "2. BEN     9800\n"
    "3. CARA    7350\n";

// A file of a DFS sample disk and its bytes.
struct DfsSample {
    const char* Name;
    char Directory;
    bool Locked;
    std::uint32_t Load;
    std::uint32_t Exec;
    Bytes Body;
};

// Takes the characters alone, with no closing zero, so the length in the catalogue is the length
// of the text.
Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A 40-track DFS disk holding the files one after the other.
Bytes DfsDisk(std::string_view title, const std::vector<DfsSample>& samples) {
    constexpr std::uint32_t DiskSectors = 400;  // 40 tracks of 10 sectors
    std::vector<fixtures::DfsFile> files;
    // Points at the bodies inside samples, which the caller keeps alive for the whole call, so
    // they need no second copy.
    std::vector<std::pair<std::uint32_t, const Bytes*>> bodies;
    std::uint32_t next = 2;  // after the two catalogue sectors
    for (const DfsSample& sample : samples) {
        const auto length = static_cast<std::uint32_t>(sample.Body.size());
        // The entry records next before it moves on: a 300-byte file at sector 2 fills sectors 2
        // and 3, and the file after it starts at 4.
        files.push_back({sample.Name, sample.Directory, sample.Locked, sample.Load, sample.Exec, length, next});
        bodies.emplace_back(next, &sample.Body);
        next += SectorsFor(length);
    }
    // The catalogue needs every file's length and start, so it is made only after the loop has
    // placed them all. The size passed is 400 * 256 = 102,400 bytes.
    Bytes image = fixtures::DfsImage(title, files, DiskSectors * SectorBytes);
    // The disk's sector count, which the catalogue keeps beside its entries.
    image[0x106] = static_cast<std::uint8_t>(DiskSectors >> 8);
    // 400 is 0x190, so 0x106 gets the high byte 0x01 and this one the low byte 0x90.
    image[0x107] = static_cast<std::uint8_t>(DiskSectors & 0xFF);
    // A body goes to its start sector times 256, so the first file's begins at byte 512.
    for (const auto& [sector, body] : bodies) fixtures::Put(image, std::size_t{sector} * SectorBytes, *body);
    return image;
}

// Sectors are given out in the order of this table, so a file added at the end moves none of the
// others.
Bytes SampleDfs() {
    return DfsDisk("SAMPLE DISK", {
                                      {"README", '$', false, 0, 0, Of(DfsReadme)},
                                      {"LOADER", '$', true, 0x1900, 0x8023, Of(LoaderListing)},
                                      {"HELLO", '$', false, 0x1900, 0x8023, Of(HelloListing)},
                                      {"WORDS", 'W', false, 0, 0, Of(WordsText)},
                                      {"SCORES", 'G', false, 0x3000, 0x3000, Of(ScoresText)},
                                  });
}

// The addresses in this text are the low 16 bits of the load addresses in SampleScreens, 0xFF7C00
// and 0xFF3000.
const std::string ScreensReadme =
    "SAMPLE SCREENS\n"
    "\n"
    "Two saved screens, as *SAVE writes them: $.TITLE, a MODE 7\n"
    "title page at &7C00, and $.RINGS, a MODE 1 screen at &3000.\n"
    "\n"
    "Try:\n"
    "  nelkor-disk show sample-screens.ssd '$.TITLE' -o title.png\n"
    "  nelkor-disk show sample-screens.ssd '$.RINGS' -o rings.png\n"
    "or open it in nelkor-disk-investigator and view them.\n";

Bytes SampleScreens() {
    return DfsDisk("SCREENS", {
                                  {"README", '$', false, 0, 0, Of(ScreensReadme)},
                                  {"TITLE", '$', false, 0xFF7C00, 0xFF7C00, fixtures::TitlePage()},
                                  {"RINGS", '$', false, 0xFF3000, 0xFF3000, fixtures::RingsScreen()},
                              });
}

// A file or directory of the ADFS sample; a directory's Name is also its title.
struct Item {
    std::string Name;
    // Must not be empty: PutDirectory takes an item for a directory when the first letter is D,
    // and for a file otherwise.
    std::string Attributes;
    std::uint32_t Load = 0;
    std::uint32_t Exec = 0;
    // Read for files only, as Children is for directories only.
    std::string Text;
    std::vector<Item> Children;
};

// Leaves both addresses at 0; an item that needs others, such as Welcome in SampleTree, is built
// directly as an Item.
Item File(std::string name, std::string text, std::string attributes = "WR") {
    return {std::move(name), std::move(attributes), 0, 0, std::move(text), {}};
}

Item Directory(std::string name, std::vector<Item> children) {
    return {std::move(name), "DLR", 0, 0, {}, std::move(children)};
}

// Lays an ADFS tree out from sector 7 on: each directory takes five sectors,
// each file as many as its text needs.
class AdfsLayout {
public:
    Bytes Image;

    // Places the children in turn and writes the directory itself last, because its slots hold
    // their start sectors. The caller must already have set aside the directory's own sectors, as
    // the loop does for each child directory.
    void PutDirectory(std::uint32_t sector, std::uint32_t parent, const Item& directory) {
        std::vector<fixtures::AdfsSlot> slots;
        for (const Item& child : directory.Children) {
            const bool isDirectory = child.Attributes.front() == 'D';
            const auto length = isDirectory ? static_cast<std::uint32_t>(fixtures::DirectorySize)
                                            : static_cast<std::uint32_t>(child.Text.size());
            // Taken before the recursion, so a child directory's own five sectors come ahead of
            // everything inside it.
            const std::uint32_t start = Allocate(length);
            slots.push_back({child.Name, child.Attributes, child.Load, child.Exec, length, start});
            if (isDirectory) {
                // The sector of this directory becomes the child's parent link.
                PutDirectory(start, sector, child);
            } else {
                fixtures::PutText(Image, std::size_t{start} * SectorBytes, child.Text);
            }
        }
        fixtures::PutAdfsDirectory(Image, sector, directory.Name, parent, slots);
    }

private:
    // Hands out sectors in rising order and takes none back. A length of 0 moves nothing on, so an
    // empty file would share its start with the next item.
    std::uint32_t Allocate(std::uint32_t length) {
        const std::uint32_t start = next_;
        next_ += SectorsFor(length);
        return start;
    }

    // SampleAdfs puts the root at sector 2, where it fills 2 to 6, so 7 is the first one free.
    std::uint32_t next_ = 7;
};

const std::string AdfsReadme =
    "Sample ADFS disk\n"
    "\n"
    "Made by the Nelkor disk investigator's sample generator. The\n"
    "root holds this file, a locked BASIC listing (Welcome) and\n"
    "three directories; Games goes four levels deep.\n"
    "\n"
    "Try:\n"
    "  nelkor-disk tree sample-adfs.adf\n"
    "  nelkor-disk extract sample-adfs.adf '$.Games.Adventure.Map' -o -\n"
    "or open it in nelkor-disk-investigator and double-click a directory.\n";

// The programs this menu runs are entries of SampleTree, at the same paths; renaming one there
// leaves the menu without it.
const std::string WelcomeListing =
    "   10 REM Welcome: a menu of the programs on this disk\n"
    "   20 CLS\n"
    "   30 PRINT \"1. Adventure\"\n"
    "   40 PRINT \"2. Letters\"\n"
    "   50 INPUT \"Your choice\", C%\n"
    "   60 IF C% = 1 THEN RUN \"Games.Adventure.Start\"\n"
    "   70 IF C% = 2 THEN RUN \"Letters.Reader\"\n"
    "   80 END\n";

// Works from the innermost directories outwards, since each must be complete before it is handed
// to the one that holds it.
Item SampleTree() {
    Item rooms = Directory("Rooms", {
        File("Cellar", "A cold cellar. Barrels line the walls.\nA stair leads up.\n"),
        File("Tower", "The top of the tower. You can see the whole valley.\n"),
        File("Hall", "A long hall with a fireplace. Doors lead north and east.\n"),
    });
    Item adventure = Directory("Adventure", {
        File("Start", "   10 REM Adventure\n   20 PRINT \"You stand in a long hall.\"\n   30 END\n"),
        File("Map", "  Tower\n    |\n  Hall -- Cellar\n"),
        std::move(rooms),
    });
    Item games = Directory("Games", {
        File("Scores", ScoresText),
        std::move(adventure),
    });
    Item fonts = Directory("Fonts", {
        File("ReadMe", "Font files would go here; this sample keeps only this note.\n"),
    });
    Item library = Directory("Library", {
        File("Tools", "Disk tools\n  Copy    copies a file\n  Compact gathers free space\n"),
        std::move(fonts),
    });
    Item letters = Directory("Letters", {
        File("ToAunt", "Dear Aunt May,\n\nThank you for the jumper. It fits well.\n\nLove, Sam\n"),
        File("Shopping", "eggs\nflour\nmilk\n"),
        File("Reader", "   10 REM Shows a letter\n   20 INPUT \"Which letter\", L$\n   30 END\n"),
    });
    Item welcome{"Welcome", "LWR", 0x1900, 0x8023, WelcomeListing, {}};
    return Directory("Samples", {
        File("README", AdfsReadme),
        std::move(welcome),
        std::move(games),
        std::move(library),
        std::move(letters),
    });
}

Bytes SampleAdfs() {
    AdfsLayout layout;
    // The root has no directory above it and is given as its own parent, hence 2 twice.
    layout.PutDirectory(2, 2, SampleTree());
    // The image ends with the last sector in use.
    layout.Image.resize(SectorsFor(layout.Image.size()) * std::size_t{SectorBytes}, 0);
    // Image is a member and not a local variable, so a plain return would copy the whole image.
    return std::move(layout.Image);
}

}  // namespace

// Exit codes are 0 when all three images are written, 1 when one fails and 2 for a wrong command
// line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-sample-images FOLDER\n";
        return 2;
    }
    // The first failure ends the run, and images written before it stay in the folder.
    try {
        const std::filesystem::path folder = argv[1];
        fixtures::WriteFile(folder / "sample-dfs.img", SampleDfs());
        fixtures::WriteFile(folder / "sample-adfs.adf", SampleAdfs());
        fixtures::WriteFile(folder / "sample-screens.ssd", SampleScreens());
    } catch (const std::exception& error) {
        std::cerr << "make-sample-images: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
