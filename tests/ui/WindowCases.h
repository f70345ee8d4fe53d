// The cases that the window tests of every backend run: what the window
// shows of the sample disks, the entries' details, when going up and saving
// are offered, where the controls sit, the About box, and the viewer's disk
// with what the viewer shows of it, and the disks of files that hold several.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "BasicProgram.h"
#include "ContainerBuilder.h"
#include "DoubleDensityImages.h"
#include "ImageBuilder.h"
#include "LayoutImages.h"
#include "ScreenMemory.h"

namespace uitest::cases {

inline const std::string CaptionSuffix = " - Nelkor disk content-extractor";
inline const std::string EmptyCaption = "Nelkor disk content-extractor";
inline const std::string ApplicationTitle = "Nelkor disk investigator";

// The lists of SampleAdfsImage's root and its Games, and of the worked DFS catalogue.
inline const std::vector<std::string> SampleRoot{"Games      DLR", "Utilities  DLR", "README      WR", "Loader     LWR",
                                                 "Runner     EDLR"};
inline const std::vector<std::string> SampleGames{"Elite       WR", "Chess       WR", "Classics   DLR"};
inline const std::vector<std::string> UtilityDisk{"$.LOADER     L", "W.DATA        "};

// A click on a line of SampleAdfsImage's root: the details shown, and
// whether the entry can be saved.
struct EntryClick {
    const char* Name;
    int Line;
    const char* Details;
    bool SaveOffered;
};
inline const std::vector<EntryClick> EntryClicks{
    {"a directory", 0, "Games      DLR  00000000 00000000 000500 0007", false},
    {"a locked file", 3, "Loader     LWR  00001900 00008023 000400 0020", true},
    {"a file flagged E and D", 4, "Runner     EDLR  00003000 00003000 000200 0022", true},
};

// A root listing directories At1, At2 and At3 at sectors 1, 2 and 3: going
// up from the one entered is offered only above the root, sector 2.
struct UpCase {
    const char* Name;
    int Line;
    bool UpOffered;
};
inline const std::vector<UpCase> UpCases{
    {"sector 1", 0, false},
    {"sector 2, the root", 1, false},
    {"sector 3", 2, true},
};

// How an entry's save is asked for.
enum class SaveBy { SaveButton, AltS, DoubleClick };

// An entry saved: from the worked DFS disk or SampleAdfsImage (its root or
// Games), the name the dialog offers, and the image's bytes that are saved.
struct SaveCase {
    const char* Name;
    bool Dfs;
    bool IntoGames;
    int Line;
    SaveBy By;
    const char* Offered;
    int From;
    int Length;
};
inline const std::vector<SaveCase> SaveCases{
    {"DFS file by the Save button", true, false, 1, SaveBy::SaveButton, "W.DATA", 0xA00, 0x200},
    {"ADFS file by double-click", false, false, 2, SaveBy::DoubleClick, "README", 30 * 256, 300},
    {"ADFS file in a directory by Alt+S", false, true, 0, SaveBy::AltS, "Elite", 36 * 256, 0x900},
};

// Entry names that a file dialog could read as another place: a home folder
// (the user's, root's, and one of an account whose home does not exist), a
// variable of either host, the parent folder, the root, a drive, a name that
// hides. The dialog offers each as the name the window makes of it, and
// accepted as offered it is a file in the folder on show, whatever folder
// that is; those that could reach outside come last.
inline const std::vector<std::string> PlaceNames{"$HOME", "%TEMP%", "..", "/x", "\\x", "C:x", ".git", "~", "~root", "~nobody"};
// An ADFS disk whose root lists PlaceNames in their order, entry k's 256
// bytes at sector 7 + k, each byte 'a' + k.
inline fixtures::Bytes PlaceNamesImage() {
    std::vector<fixtures::AdfsSlot> entries;
    for (std::uint32_t k = 0; k < PlaceNames.size(); ++k) entries.push_back({PlaceNames[k], "WR", 0, 0, 256, 7 + k});
    fixtures::Bytes image = fixtures::AdfsImage("Places", entries, (7 + PlaceNames.size()) * 256);
    for (std::size_t k = 0; k < PlaceNames.size(); ++k) {
        std::fill_n(image.begin() + static_cast<std::ptrdiff_t>((7 + k) * 256), 256, static_cast<std::uint8_t>('a' + k));
    }
    return image;
}
inline fixtures::Bytes PlaceNameBytes(std::size_t k) { return fixtures::Bytes(256, static_cast<std::uint8_t>('a' + k)); }

// The controls' places on the client area.
struct ControlPlace {
    const char* Name;
    int Left, Top, Width, Height;
};
inline const std::vector<ControlPlace> ControlPlaces{
    {"Edit1", 8, 8, 177, 21},    {"Label1", 192, 8, 3, 13},     {"ListBox1", 24, 32, 233, 249},
    {"Button2", 272, 72, 75, 25}, {"Button1", 272, 120, 75, 25}, {"Edit2", 8, 288, 337, 22},
};

// Where Tab moves the focus from the list, which has it first, with the
// buttons disabled and enabled.
struct TabCase {
    const char* Name;
    bool ButtonsEnabled;
    std::vector<std::string> Order;
};
inline const std::vector<TabCase> TabCases{
    {"buttons disabled", false, {"Edit1", "Edit2", "ListBox1"}},
    {"buttons enabled", true, {"Edit1", "Edit2", "Button2", "Button1", "ListBox1"}},
};

inline const std::string AboutCaption = "Nelkor disk content extractor v1.0";
inline const std::string AboutText =
    "Displays Nelkor disk catologs (from disk\n"
    "images), and enables contained files\n"
    "to be saved to the Windows environment.\n"
    "\n"
    "Nelkor disk investigator developers\n"
    "https://nelkor-disk.example.org";

inline const std::string IndexError = "List index out of bounds.";
inline const std::string PastTheEnd = "Could not save $.LOADER:\nthe entry's data runs past the end of the disk image.";

// The viewer's disk: a BASIC program, a text, machine code, an entry that
// runs past the end of the image, the text again under a name with a
// control character, and a MODE 7 screen; each file's data at its sector.
namespace viewer {

constexpr std::uint8_t PrintToken = 0xF1;
constexpr std::uint8_t GotoToken = 0xE5;

inline const fixtures::Bytes Program = fixtures::BasicProgram({
    fixtures::BasicLine(10, {PrintToken, " \"HELLO\""}),
    fixtures::BasicLine(20, {GotoToken, fixtures::LineNumber(10)}),
});
inline const fixtures::Bytes Notes{'D', 'e', 'a', 'r', ' ', 'S', 'i', 'r', '\r', 'T', 'h', 'a', 'n', 'k', 's', '\r'};
inline const fixtures::Bytes MachineCode{0xA9, 0x00, 0x8D, 0x00, 0x70, 0xA2, 0xFF, 0x9A, 0x4C, 0x00, 0x19, 0x60};
constexpr std::size_t ImageSize = 12 * 256;
// CUT starts in the image's last sector and runs 200 bytes past its end.
constexpr std::uint32_t CutSector = 11;
constexpr std::uint32_t CutLength = 256 + 200;
constexpr std::uint32_t ScreenSector = 7;  // to sector 10

inline fixtures::Bytes Image() {
    fixtures::Bytes image = fixtures::DfsImage(
        "VIEWS",
        {
            {"PROG", '$', false, 0x1900, 0x8023, static_cast<std::uint32_t>(Program.size()), 2},
            {"NOTES", '$', false, 0, 0, static_cast<std::uint32_t>(Notes.size()), 4},
            {"CODE", '$', true, 0x1900, 0x1900, static_cast<std::uint32_t>(MachineCode.size()), 6},
            {"CUT", '$', false, 0x3000, 0x3000, CutLength, CutSector},
            {"RING\aME", '$', false, 0, 0, static_cast<std::uint32_t>(Notes.size()), 4},
            {"SCREEN", '$', false, 0x7C00, 0x7C00, 1000, ScreenSector},
        },
        ImageSize);
    fixtures::Put(image, ScreenSector * 256, fixtures::TitlePage());
    fixtures::Put(image, 2 * 256, Program);
    fixtures::Put(image, 4 * 256, Notes);
    fixtures::Put(image, 6 * 256, MachineCode);
    for (std::size_t i = CutSector * 256; i < ImageSize; ++i) image[i] = static_cast<std::uint8_t>('A' + i % 26);
    return image;
}

enum Line { ProgLine, NotesLine, CodeLine, CutLine, BellLine, ScreenLine };

// The views of the program and of the machine code, loaded at 0x1900.
inline const std::string ProgramListing = "   10PRINT \"HELLO\"\n   20GOTO10\n";
inline const std::string ProgramHex =
    "00001900  0D 00 0A 0D F1 20 22 48  45 4C 4C 4F 22 0D 00 14  |..... \"HELLO\"...|\n"
    "00001910  09 E5 8D 54 4A 40 0D FF                           |...TJ@..|\n";
inline const std::string NotesText = "Dear Sir\nThanks\n";
inline const std::string MachineCodeHex = "00001900  A9 00 8D 00 70 A2 FF 9A  4C 00 19 60              |....p...L..\xC2\xA3|\n";

// An entry opened in the viewer: its caption, the kind chosen first (by
// the name of its radio button) and the text shown.
struct AutoView {
    const char* Name;
    int Line;
    const char* Caption;
    const char* Checked;
    const std::string& Text;
};
inline const std::vector<AutoView> AutoViews{
    {"BASIC", ProgLine, "$.PROG", "BasicRadio", ProgramListing},
    {"text", NotesLine, "$.NOTES", "TextRadio", NotesText},
    {"a name with a control character", BellLine, "$.RING?ME", "TextRadio", NotesText},
    {"machine code", CodeLine, "$.CODE", "HexRadio", MachineCodeHex},
};

// The screen drawn: the note above it, and points of the title page in
// its picture of 640 × 500 with the colours they have: the heading's blue
// band (row 1), an empty row (11) and the prompt's red band (row 18).
inline const std::string ScreenNote = "Drawn as MODE 7 (loads at &7C00, 1,000 bytes).";
struct PicturePoint {
    int X, Y;
    std::uint8_t Red, Green, Blue;
};
constexpr int ScreenPictureWidth = 640, ScreenPictureHeight = 500;
inline const std::vector<PicturePoint> ScreenPoints{
    {568, 30, 0, 0, 255},
    {88, 230, 0, 0, 0},
    {568, 370, 255, 0, 0},
};

}  // namespace viewer
namespace disks {

inline fixtures::Bytes DriveZero() { return fixtures::DfsSide("SIDE ZERO", '$', 7); }
inline fixtures::Bytes DriveTwo() { return fixtures::DfsSide("SIDE ONE", 'B', 11); }
inline fixtures::Bytes DoubleSided() { return fixtures::InterleaveDfs(DriveZero(), DriveTwo()); }
inline fixtures::Bytes OpusVolumes() {
    return fixtures::OpusSide(40, {{'A', 1, 10, "VOLUME A", {{"ONE", '$', false, 0, 0, 0x100, 0}}}, {'B', 11, 29, "VOLUME B", {}}},
                              5);
}
// Slots 0, 1 and 7 hold disks, slot 1 read-only.
inline fixtures::Bytes Mmb() {
    const auto file = fixtures::MmbFile(1, {{0, "ELITE", 0x0F, fixtures::MmbSlotDisk("ELITE")},
                                            {1, "REVS", 0x00, fixtures::MmbSlotDisk("REVS")},
                                            {7, "CITADEL", 0x0F, fixtures::MmbSlotDisk("CITADEL")}});
    return fixtures::AllBytes(*file);
}
// A member that is no disk first.
inline fixtures::Bytes Zip() {
    return fixtures::ZipArchive({fixtures::StoredPart("notes.txt", {'x'}), fixtures::DeflatedPart("first.ssd", DriveZero()),
                                 fixtures::StoredPart("second.ssd", DriveTwo())})
        .File;
}

// A file and the lines F4's chooser lists for it, each disk named as a
// path names it; none for a file of one disk, which offers no chooser.
struct FileOfDisks {
    const char* Name;
    const char* File;
    fixtures::Bytes (*Make)();
    std::vector<std::string> Lines;
};
inline const std::vector<FileOfDisks> FilesOfDisks{
    {"one disk", "one.ssd", DriveZero, {}},
    {".dsd", "two.dsd", DoubleSided, {":0  DFS  SIDE ZERO", ":2  DFS  SIDE ONE"}},
    {"Opus volumes", "opus.sdd", OpusVolumes, {":0A  Opus DDOS  VOLUME A", ":0B  Opus DDOS  VOLUME B"}},
    {"MMB", "set.mmb", Mmb, {":0  DFS  ELITE", ":1  DFS  REVS", ":7  DFS  CITADEL"}},
    {"zip, a member that is no disk left out", "set.zip", Zip, {":first\\.ssd  DFS  SIDE ZERO", ":second\\.ssd  DFS  SIDE ONE"}},
};

// What is typed into the chooser's box over the MMB, and the lines left.
struct Narrowing {
    const char* Name;
    const char* Typed;
    std::vector<std::string> Lines;
};
inline const std::vector<Narrowing> Narrowings{
    {"a title, in lower case", "cit", {":7  DFS  CITADEL"}},
    {"a slot's number", ":1", {":1  DFS  REVS"}},
    {"nothing typed", "", {":0  DFS  ELITE", ":1  DFS  REVS", ":7  DFS  CITADEL"}},
    {"nothing found", "zzz", {}},
};

}  // namespace disks
}  // namespace uitest::cases
