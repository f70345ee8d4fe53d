// The cases that the window tests of every backend run: what the window
// shows of the sample disks, the entries' details, when going up and saving
// are offered, where the controls sit, and the About box.
#pragma once

#include <string>
#include <vector>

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
inline const std::string PastTheEnd = "Could not save $.LOADER:\nits data runs past the end of the disk image.";

}  // namespace uitest::cases
