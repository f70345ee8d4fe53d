// The Windows window driven from outside, as in the window tests of the Qt
// backend and from the same tables: opening ADFS and DFS images, entering
// and leaving directories, when going up and saving are offered, saving
// byte for byte, failed loads and saves (a file another program holds, a
// read-only one), the index error, About and Exit;
// the list's menu and the viewer window it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "ImageBuilder.h"
#include "SampleImages.h"
#include "Win32Driver.h"
#include "model/Disk.h"
#include "WindowCases.h"
#include "text/HostNames.h"
#include "ViewText.h"

namespace {

namespace cases = uitest::cases;
using namespace win32test;

fixtures::Bytes UtilityImage() { return fixtures::WorkedDfsExample(80 * 1024); }

fixtures::Bytes Slice(const fixtures::Bytes& image, std::size_t from, std::size_t length) {
    return {image.begin() + static_cast<std::ptrdiff_t>(from),
            image.begin() + static_cast<std::ptrdiff_t>(from + length)};
}

// What the window shows, to compare before and after.
struct Shown {
    std::string Caption, Format, Title, Details;
    std::vector<std::string> Lines;
    bool Up, Save;
    bool operator==(const Shown&) const = default;
};

class Win32Window : public ::testing::Test {
protected:
    fixtures::ScratchFolder folder;
    std::unique_ptr<Program> program = std::make_unique<Program>(folder.Path());

    std::string Path(const std::string& name) const { return Utf8((folder / name).wstring()); }
    std::string Write(const std::string& name, const fixtures::Bytes& bytes) {
        fixtures::WriteFile(folder / name, bytes);
        return Path(name);
    }
    HWND Control(int id) const { return program->Control(id); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Control(id)) != FALSE; }

    Shown WhatIsShown() {
        Settle(*program);
        return {Text(program->Form()), Text(Control(Label1)), Text(Control(Edit1)), Text(Control(Edit2)),
                Lines(Control(ListBox1)), Enabled(Button2), Enabled(Button1)};
    }

    // File, Open Nelkor disk; the path typed into the dialog, OK.
    void OpenPath(const std::string& path) {
        ChooseMenu(*program, OpenNelkordisk1);
        const HWND dialog = program->WaitForDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(Text(dialog), "Open Nelkor disk image");
        EnterName(dialog, path);
        ASSERT_TRUE(Gone(dialog));
    }
    void Open(const std::string& name, const fixtures::Bytes& bytes) { OpenPath(Write(name, bytes)); }

    // The message box the program shows next, read and answered; the
    // program has gone on once it is gone.
    Message AnswerMessage(int button = IDOK) {
        const HWND box = program->WaitForDialog();
        if (!box) return {};
        const Message seen = ReadMessage(box);
        Press(box, button);
        EXPECT_TRUE(Gone(box));
        return seen;
    }

    // Asks for line's entry to be saved as by, then gives the save dialog
    // the name offered and the dialog.
    HWND AskToSave(int line, cases::SaveBy by) {
        switch (by) {
            case cases::SaveBy::SaveButton:
                ClickLine(*program, line);
                Click(Control(Button1));
                break;
            case cases::SaveBy::AltS:
                ClickLine(*program, line);
                Settle(*program);
                PressAlt(*program, L's');
                break;
            case cases::SaveBy::DoubleClick:
                DoubleClickLine(*program, line);
                break;
        }
        return program->WaitForDialog();
    }
};

TEST_F(Win32Window, StartsEmptyInItsPlaceWithItsControlsWhereTheLayoutHasThem) {
    EXPECT_EQ(WhatIsShown(), (Shown{cases::EmptyCaption, "", "", "", {}, false, false}));
    RECT frame{}, client{};
    ::GetWindowRect(program->Form(), &frame);
    ::GetClientRect(program->Form(), &client);
    EXPECT_EQ(frame.left, 292);
    EXPECT_EQ(frame.top, 156);
    EXPECT_EQ(client.right, 353);
    EXPECT_EQ(client.bottom, 317);
    const LONG style = ::GetWindowLongW(program->Form(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    const std::vector<int> ids{Edit1, Label1, ListBox1, Button2, Button1, Edit2};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const cases::ControlPlace& place = cases::ControlPlaces[i];
        SCOPED_TRACE(place.Name);
        const RECT bounds = PlaceOnParent(Control(ids[i]));
        EXPECT_EQ(bounds.left, place.Left);
        EXPECT_EQ(bounds.top, place.Top);
        EXPECT_EQ(bounds.right - bounds.left, place.Width);
        EXPECT_EQ(bounds.bottom - bounds.top, place.Height);
    }
    const HWND list = Control(ListBox1);
    EXPECT_TRUE(::GetWindowLongW(list, GWL_STYLE) & LBS_MULTICOLUMN);
    EXPECT_EQ(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 14);
    EXPECT_TRUE(::GetWindowLongW(Control(Edit1), GWL_STYLE) & ES_READONLY);
    EXPECT_FALSE(::GetWindowLongW(Control(Edit2), GWL_STYLE) & ES_READONLY);
}

TEST_F(Win32Window, TabMovesThroughTheControlsInTheirOrder) {
    for (const cases::TabCase& tab : cases::TabCases) {
        SCOPED_TRACE(tab.Name);
        if (tab.ButtonsEnabled) {
            Open("sample.adf", uitest::SampleAdfsImage());
            DoubleClickLine(*program, 0);  // Games, which offers going up
            ClickLine(*program, 0);        // Elite, which offers saving
            ASSERT_TRUE(WhatIsShown().Up && WhatIsShown().Save);
        }
        ASSERT_TRUE(WaitFor([&] { return Focus(*program) == Control(ListBox1); }));
        for (const std::string& next : tab.Order) {
            PressTab(*program);
            EXPECT_TRUE(WaitFor([&] { return Focus(*program) == Control(IdOf(next)); })) << next;
        }
    }
}

TEST_F(Win32Window, OpensEachFormatAtItsRoot) {
    Open("utility.img", UtilityImage());
    EXPECT_EQ(WhatIsShown(), (Shown{"utility.img" + cases::CaptionSuffix, "[DFS]", "UTILITY DISK", "", cases::UtilityDisk,
                                    false, false}));
    Open("sample.adf", uitest::SampleAdfsImage());
    EXPECT_EQ(WhatIsShown(), (Shown{"sample.adf" + cases::CaptionSuffix, "[ADFS]", "Collectors disk", "",
                                    cases::SampleRoot, false, false}));
    EXPECT_FALSE(AnySelected(Control(ListBox1)));
}

TEST_F(Win32Window, ClickShowsTheEntry) {
    Open("sample.adf", uitest::SampleAdfsImage());
    for (const cases::EntryClick& click : cases::EntryClicks) {
        SCOPED_TRACE(click.Name);
        ClickLine(*program, click.Line);
        const Shown shown = WhatIsShown();
        EXPECT_EQ(shown.Details, click.Details);
        EXPECT_EQ(shown.Save, click.SaveOffered);
    }
}

TEST_F(Win32Window, EntersDirectoriesAndGoesUp) {
    Open("sample.adf", uitest::SampleAdfsImage());
    ClickLine(*program, 2);
    DoubleClickLine(*program, 0);  // Games
    EXPECT_EQ(WhatIsShown(), (Shown{"sample.adf" + cases::CaptionSuffix, "[ADFS]", "Games", "", cases::SampleGames,
                                    true, false}));
    EXPECT_FALSE(AnySelected(Control(ListBox1)));
    DoubleClickLine(*program, 2);  // Classics
    EXPECT_EQ(WhatIsShown().Lines, std::vector<std::string>{"Invaders    WR"});

    Click(Control(Button2));
    EXPECT_EQ(WhatIsShown().Lines, cases::SampleGames);
    Click(Control(Button2));
    const Shown root = WhatIsShown();
    EXPECT_EQ(root.Title, "Collectors disk");
    EXPECT_EQ(root.Lines, cases::SampleRoot);
    EXPECT_FALSE(root.Up);
}

TEST_F(Win32Window, UpIsOfferedExactlyAboveTheRoot) {
    const std::string image = Write("sectors.adf", fixtures::AdfsImage("Sectors", {{"At1", "DLR", 0, 0, 0x500, 1},
                                                                                   {"At2", "DLR", 0, 0, 0x500, 2},
                                                                                   {"At3", "DLR", 0, 0, 0x500, 3}}));
    for (const cases::UpCase& up : cases::UpCases) {
        SCOPED_TRACE(up.Name);
        OpenPath(image);
        DoubleClickLine(*program, up.Line);
        const Shown shown = WhatIsShown();
        EXPECT_EQ(shown.Format, "[ADFS]");
        EXPECT_EQ(shown.Up, up.UpOffered);
    }
}

TEST_F(Win32Window, SavesAnEntrysBytes) {
    for (const cases::SaveCase& save : cases::SaveCases) {
        SCOPED_TRACE(save.Name);
        const fixtures::Bytes image = save.Dfs ? UtilityImage() : uitest::SampleAdfsImage();
        Open(save.Dfs ? "disk.img" : "disk.adf", image);
        if (save.IntoGames) DoubleClickLine(*program, 0);
        const std::string target = Path(std::string("saved-") + save.Offered + ".bin");
        const HWND dialog = AskToSave(save.Line, save.By);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(Text(NameBox(dialog)), save.Offered);
        EnterName(dialog, target);
        ASSERT_TRUE(Gone(dialog));
        Settle(*program);  // the save is done
        EXPECT_EQ(fixtures::ReadFile(target), Slice(image, std::size_t(save.From), std::size_t(save.Length)));
    }
}

TEST_F(Win32Window, ReplacingAFileIsAskedFirst) {
    Open("sample.adf", uitest::SampleAdfsImage());
    const std::string target = Write("old.bin", {'o', 'l', 'd'});
    const HWND dialog = AskToSave(2, cases::SaveBy::SaveButton);
    ASSERT_TRUE(dialog);
    EnterName(dialog, target);
    const HWND question = program->WaitForDialog(dialog);
    ASSERT_TRUE(question);
    EXPECT_NE(ReadMessage(question).Caption, cases::ApplicationTitle);  // the dialog's own question
    Press(question, IDNO);  // back in the save dialog, which is cancelled
    ASSERT_TRUE(Gone(question));
    Cancel(dialog);
    ASSERT_TRUE(program->NoDialogLeft());
    EXPECT_EQ(fixtures::ReadFile(target), (fixtures::Bytes{'o', 'l', 'd'}));
}

TEST_F(Win32Window, FailedLoadAfterAGoodOne) {
    Open("sample.adf", uitest::SampleAdfsImage());
    DoubleClickLine(*program, 0);  // Games
    ClickLine(*program, 0);        // Elite
    Shown before = WhatIsShown();
    ASSERT_TRUE(before.Up && before.Save);

    // Held open by this test with no sharing: the program cannot read it.
    const std::string broken = Write("broken.adf", uitest::SampleAdfsImage());
    const HANDLE held = ::CreateFileW(Wide(broken).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    OpenPath(broken);
    ::CloseHandle(held);
    before.Title = "Failed";
    before.Up = before.Save = false;  // no image is held: nothing to go up in or save from
    EXPECT_EQ(WhatIsShown(), before);

    ClickLine(*program, 1);  // Chess: its details, but nothing to save from
    const Shown chess = WhatIsShown();
    EXPECT_EQ(chess.Details, "Chess       WR  00001900 00001900 000200 002E");
    EXPECT_FALSE(chess.Save);
    ClickLine(*program, 2);  // Classics
    before = WhatIsShown();
    DoubleClickLine(*program, 2);  // not entered
    EXPECT_EQ(WhatIsShown(), before);

    OpenPath(Path("sample.adf"));
    EXPECT_EQ(WhatIsShown().Lines, cases::SampleRoot);
}

// A file the program cannot replace: held open by another program (this
// test, sharing it for reading alone), or read-only, which Wine's save
// dialog lets through (it ignores the flag that asks it to refuse one) and
// only asks before replacing. The program says why and leaves it whole.
TEST_F(Win32Window, FailedSaveIsReportedAndLeavesTheOldFileWhole) {
    Open("sample.adf", uitest::SampleAdfsImage());
    struct Case {
        const char* name;
        bool readOnly;  // else held open
        const char* why;
    };
    for (const Case c : {Case{"held.bin", false, "Another program has the file open"},
                         Case{"locked.bin", true, "File is read-only"}}) {
        SCOPED_TRACE(c.name);
        const std::string target = Write(c.name, {'o', 'l', 'd'});
        const std::wstring wide = Wide(target);
        const HANDLE held = c.readOnly ? INVALID_HANDLE_VALUE
                                       : ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                       OPEN_EXISTING, 0, nullptr);
        ASSERT_TRUE(c.readOnly ? ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE
                               : held != INVALID_HANDLE_VALUE);
        const HWND dialog = AskToSave(2, cases::SaveBy::SaveButton);
        ASSERT_TRUE(dialog);
        EnterName(dialog, target);
        const HWND question = program->WaitForDialog(dialog);
        ASSERT_TRUE(question);
        Press(question, IDYES);
        ASSERT_TRUE(Gone(dialog));
        const Message failure = AnswerMessage();
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
        EXPECT_EQ(failure, (Message{cases::ApplicationTitle, "Could not save " + target + ":\n" + c.why + ".", true}));
        EXPECT_TRUE(program->NoDialogLeft());
        EXPECT_EQ(fixtures::ReadFile(target), (fixtures::Bytes{'o', 'l', 'd'}));
        EXPECT_EQ((::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY) != 0, c.readOnly);
        ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);  // for the scratch folder's removal
    }
}

TEST_F(Win32Window, EntryPastTheEndIsRefusedBeforeAsking) {
    Open("short.img", fixtures::WorkedDfsExample(0x200));  // no file data at all
    for (const cases::SaveBy by : {cases::SaveBy::SaveButton, cases::SaveBy::DoubleClick}) {
        const HWND box = AskToSave(0, by);
        ASSERT_TRUE(box);
        EXPECT_NE(Text(box), "Save As");
        EXPECT_EQ(AnswerMessage(), (Message{cases::ApplicationTitle, cases::PastTheEnd, true}));
        EXPECT_TRUE(program->NoDialogLeft());
    }
}

TEST_F(Win32Window, EmptyListShowsTheIndexError) {
    Open("sample.adf", uitest::SampleAdfsImage());
    ClickLine(*program, 2);  // README, which offers saving
    Open("empty.adf", fixtures::AdfsImage("Empty", {}));
    const Shown before = WhatIsShown();
    ASSERT_TRUE(before.Save);
    for (const bool bySave : {true, false}) {
        SCOPED_TRACE(bySave ? "Save button" : "double-click");
        if (bySave) {
            Click(Control(Button1));
        } else {
            DoubleClick(*program);
        }
        EXPECT_EQ(AnswerMessage(), (Message{cases::ApplicationTitle, cases::IndexError, true}));
        EXPECT_TRUE(program->NoDialogLeft());
        EXPECT_EQ(WhatIsShown(), before);
    }
}

TEST_F(Win32Window, CancellingTheOpenDialogChangesNothing) {
    Open("sample.adf", uitest::SampleAdfsImage());
    DoubleClickLine(*program, 0);
    const Shown before = WhatIsShown();
    ChooseMenu(*program, OpenNelkordisk1);
    const HWND dialog = program->WaitForDialog();
    Cancel(dialog);
    ASSERT_TRUE(Gone(dialog));
    EXPECT_EQ(WhatIsShown(), before);
    ClickLine(*program, 0);
    EXPECT_TRUE(WhatIsShown().Save);  // the image is still held
}

TEST_F(Win32Window, AboutBox) {
    ChooseMenu(*program, About1);
    EXPECT_EQ(AnswerMessage(), (Message{cases::AboutCaption, cases::AboutText, false}));
    EXPECT_TRUE(program->NoDialogLeft());
}

TEST_F(Win32Window, ExitEndsTheProgramWithExitCodeZero) {
    ChooseMenu(*program, Exit1);
    EXPECT_EQ(program->ExitCode(), std::optional<DWORD>(0));
}

// The viewer opened on a line of the viewer's disk from the list's menu.
class Win32Viewer : public Win32Window {
protected:
    void SetUp() override { Open("views.ssd", cases::viewer::Image()); }

    // A right-click on line, View chosen by its letter; or with byKey the
    // line clicked and F3 pressed: the viewer window that appears, or null.
    HWND View(int line, bool byKey = false) {
        if (byKey) {
            ClickLine(*program, line);
            Settle(*program);
            PressKey(*program, VK_F3);
        } else {
            RightClickLine(*program, line);
            if (!program->WaitForMenu()) return nullptr;
            ChooseFromMenu(*program, L'v');
        }
        HWND viewer = nullptr;
        WaitFor([&] {
            const std::vector<HWND> forms = program->OtherForms();
            viewer = forms.empty() ? nullptr : forms.front();
            return viewer != nullptr;
        });
        return viewer;
    }

    // The name of the viewer's checked radio button; empty if none is.
    static std::string Checked(HWND viewer) {
        const std::vector<std::pair<std::string, int>> radios{
            {"BasicRadio", BasicRadio}, {"TextRadio", TextRadio}, {"HexRadio", HexRadio}, {"PictureRadio", PictureRadio}};
        std::string checked;
        for (const auto& [name, id] : radios) {
            if (::SendMessageW(::GetDlgItem(viewer, id), BM_GETCHECK, 0, 0) == BST_CHECKED) checked += name;
        }
        return checked;
    }

    static bool Closes(HWND viewer) {
        CloseForm(viewer);
        return WaitFor([viewer] { return !::IsWindowVisible(viewer); });
    }
};

TEST_F(Win32Viewer, ARightClickedLineOpensInTheViewerOnItsAutoView) {
    for (const cases::viewer::AutoView& view : cases::viewer::AutoViews) {
        SCOPED_TRACE(view.Name);
        ClickLine(*program, view.Line == 0 ? 1 : 0);  // another line selected before
        const HWND viewer = View(view.Line);
        ASSERT_TRUE(viewer);
        // The line right-clicked was selected first, its details shown.
        EXPECT_EQ(::SendMessageW(Control(ListBox1), LB_GETCURSEL, 0, 0), view.Line);
        EXPECT_EQ(Text(viewer), view.Caption);
        EXPECT_EQ(Checked(viewer), view.Checked);
        const HWND memo = ::GetDlgItem(viewer, ViewMemo);
        EXPECT_EQ(BoxText(memo), view.Text);
        const LONG style = ::GetWindowLongW(memo, GWL_STYLE);
        EXPECT_TRUE(style & ES_READONLY);
        EXPECT_TRUE(style & ES_MULTILINE);
        EXPECT_TRUE(Closes(viewer));
        EXPECT_TRUE(program->OtherForms().empty());
    }
}

// An entry of more than a page is shown a page at a time; Next and
// Previous move between the pages, the note says which bytes are shown.
TEST_F(Win32Viewer, ALongEntryIsShownAPageAtATime) {
    constexpr std::uint32_t length = 65536 + 100;
    fixtures::Bytes image = fixtures::AdfsImage("Long", {{"Dump", "R", 0x8000, 0, length, 7}}, 7 * 256 + length);
    for (std::size_t i = 7 * 256; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 / 3);
    Open("long.adf", image);
    const HWND viewer = View(0);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(Checked(viewer), "HexRadio");
    const HWND memo = ::GetDlgItem(viewer, ViewMemo);
    const HWND previous = ::GetDlgItem(viewer, PreviousButton);
    const HWND next = ::GetDlgItem(viewer, NextButton);
    const std::string first = BoxText(memo);
    EXPECT_EQ(first.substr(0, 10), "00008000  ");
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 4096);
    EXPECT_EQ(Text(::GetDlgItem(viewer, NoteLabel)), "Bytes 0 to 65,536 of 65,636 shown; Previous and Next show the rest.");
    EXPECT_FALSE(::IsWindowEnabled(previous));
    EXPECT_TRUE(::IsWindowEnabled(next));
    Click(next);
    EXPECT_TRUE(WaitFor([&] { return BoxText(memo).substr(0, 10) == "00018000  "; })) << BoxText(memo).substr(0, 80);
    const std::string second = BoxText(memo);
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 7);
    EXPECT_TRUE(::IsWindowEnabled(previous));
    EXPECT_FALSE(::IsWindowEnabled(next));
    Click(previous);
    EXPECT_TRUE(WaitFor([&] { return BoxText(memo).substr(0, 10) == "00008000  "; }));
    EXPECT_TRUE(Closes(viewer));
}

TEST_F(Win32Viewer, OpensBesideTheMainWindowFromTheMenuOrByF3) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "by F3" : "from the menu");
        const HWND viewer = View(cases::viewer::ProgLine, byKey);
        ASSERT_TRUE(viewer);
        EXPECT_EQ(Text(viewer), "$.PROG");
        RECT main{}, frame{}, overlap{};
        ::GetWindowRect(program->Form(), &main);
        ::GetWindowRect(viewer, &frame);
        EXPECT_FALSE(::IntersectRect(&overlap, &main, &frame))
            << frame.left << "," << frame.top << " to " << frame.right << "," << frame.bottom;
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        ::GetMonitorInfoW(::MonitorFromWindow(viewer, MONITOR_DEFAULTTONEAREST), &screen);
        RECT within{};
        ::IntersectRect(&within, &frame, &screen.rcWork);
        EXPECT_TRUE(::EqualRect(&within, &frame));
        EXPECT_TRUE(Closes(viewer));
    }
}

// Whether the viewer's picture box shows the screen's picture as large as
// fits, its shape kept and centred: each of the ScreenPoints in its colour
// where the picture, scaled, puts it, as the box's window holds it.
bool ShowsTheScreen(HWND box, std::string& why) {
    RECT client{};
    ::GetClientRect(box, &client);
    if (client.right <= 0 || client.bottom <= 0) return false;
    using cases::viewer::ScreenPictureHeight, cases::viewer::ScreenPictureWidth;
    LONG width = client.right, height = client.right * ScreenPictureHeight / ScreenPictureWidth;
    if (height > client.bottom) {
        height = client.bottom;
        width = client.bottom * ScreenPictureWidth / ScreenPictureHeight;
    }
    POINT corner{(client.right - width) / 2, (client.bottom - height) / 2};
    ::ClientToScreen(box, &corner);
    // The screen as the display holds it: another process's window gives
    // its pixels to no one else.
    const HDC screen = ::GetDC(nullptr);
    why.clear();
    for (const cases::viewer::PicturePoint& point : cases::viewer::ScreenPoints) {
        const COLORREF colour = ::GetPixel(screen, corner.x + point.X * width / ScreenPictureWidth,
                                           corner.y + point.Y * height / ScreenPictureHeight);
        if (colour != RGB(point.Red, point.Green, point.Blue)) {
            std::ostringstream said;
            said << "at (" << point.X << ", " << point.Y << ") of the picture: " << std::hex << colour << "; ";
            why += said.str();
        }
    }
    ::ReleaseDC(nullptr, screen);
    return why.empty();
}

// A screen opens drawn, scaled to the window as it is resized; the text
// view shows its bytes in words, and Copy copies only words.
TEST_F(Win32Viewer, DrawsAScreenScaledToItsWindow) {
    const HWND viewer = View(cases::viewer::ScreenLine);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(Checked(viewer), "PictureRadio");
    EXPECT_EQ(Text(::GetDlgItem(viewer, NoteLabel)), cases::viewer::ScreenNote);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(viewer, CopyButton)));
    const HWND box = ::GetDlgItem(viewer, PictureBox);
    const HWND memo = ::GetDlgItem(viewer, ViewMemo);
    EXPECT_EQ(PlaceOnParent(memo).right - PlaceOnParent(memo).left, 0);
    std::string why;
    EXPECT_TRUE(WaitFor([&] { return ShowsTheScreen(box, why); })) << why;
    RECT frame{};
    ::GetWindowRect(viewer, &frame);
    ::SetWindowPos(viewer, nullptr, 0, 0, frame.right - frame.left + 300, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitFor([&] { return ShowsTheScreen(box, why); })) << why;
    Click(::GetDlgItem(viewer, TextRadio));
    EXPECT_TRUE(WaitFor([&] { return Checked(viewer) == "TextRadio"; }));
    EXPECT_EQ(BoxText(memo), fixtures::ViewText(nelkor::ViewKind::Text, fixtures::TitlePage(), 0x7C00));
    EXPECT_EQ(PlaceOnParent(box).right - PlaceOnParent(box).left, 0);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(viewer, CopyButton)));
    EXPECT_TRUE(Closes(viewer));
}

// F3 views only a file on the line selected, as the menu's View.
TEST_F(Win32Window, F3ViewsOnlyWhatViewOffers) {
    Open("sample.adf", uitest::SampleAdfsImage());
    PressKey(*program, VK_F3);  // no line selected
    ClickLine(*program, 0);     // Games, a directory
    Settle(*program);
    PressKey(*program, VK_F3);
    Settle(*program);
    EXPECT_TRUE(program->OtherForms().empty());
    ClickLine(*program, 2);  // README
    Settle(*program);
    PressKey(*program, VK_F3);
    EXPECT_TRUE(WaitFor([&] { return program->OtherForms().size() == 1; }));
}

TEST_F(Win32Viewer, SwitchesToHexCopiesAndResizesItsText) {
    const HWND viewer = View(cases::viewer::ProgLine);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(::GetWindowLongW(viewer, GWL_STYLE) & WS_THICKFRAME);
    const HWND memo = ::GetDlgItem(viewer, ViewMemo);
    Click(::GetDlgItem(viewer, HexRadio));
    EXPECT_TRUE(WaitFor([&] { return BoxText(memo) == cases::viewer::ProgramHex; })) << BoxText(memo);
    EXPECT_EQ(Checked(viewer), "HexRadio");  // the others of the group unchecked
    ClearClipboard();
    Click(::GetDlgItem(viewer, CopyButton));
    EXPECT_TRUE(WaitFor([] { return ClipboardText() == cases::viewer::ProgramHex; })) << ClipboardText();
    // The text box follows the window's size.
    const RECT before = PlaceOnParent(memo);
    RECT frame{};
    ::GetWindowRect(viewer, &frame);
    ::SetWindowPos(viewer, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top + 80,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitFor([&] {
        const RECT after = PlaceOnParent(memo);
        return after.right - after.left == before.right - before.left + 120 &&
               after.bottom - after.top == before.bottom - before.top + 80;
    }));
    EXPECT_TRUE(Closes(viewer));
}

// The disk of PlaceNames, written in folder and opened by File, Open.
bool OpenPlaceNames(const Program& program, const fixtures::ScratchFolder& folder) {
    const std::filesystem::path image = folder / "places.adf";
    fixtures::WriteFile(image, cases::PlaceNamesImage());
    ChooseMenu(program, OpenNelkordisk1);
    const HWND dialog = program.WaitForDialog();
    if (!dialog) return false;
    EnterName(dialog, Utf8(image.wstring()));
    return Gone(dialog);
}

// Each entry saved on the name offered lies in the folder the dialog showed,
// and nowhere else; the dialog is still there at the next save. HOME is a
// scratch folder of the test, and stays empty.
TEST(Win32Save, OfferedNameIsAFileInTheFolderShown) {
    const fixtures::ScratchFolder folder, home;
    ::SetEnvironmentVariableW(L"HOME", home.Path().wstring().c_str());
    Program program(folder.Path());
    ::SetEnvironmentVariableW(L"HOME", nullptr);
    ASSERT_TRUE(OpenPlaceNames(program, folder));
    for (std::size_t k = 0; k < cases::PlaceNames.size(); ++k) {
        const std::string& name = cases::PlaceNames[k];
        SCOPED_TRACE(name);
        const std::string offered = nelkor::HostName(name);
        const std::string chosenName = "chosen-" + std::to_string(k);
        const std::filesystem::path chosen = folder / chosenName;
        std::filesystem::create_directory(chosen);
        DoubleClickLine(program, static_cast<int>(k));
        const HWND dialog = program.WaitForDialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(Text(NameBox(dialog)), offered);
        if (k > 0) {
            EXPECT_EQ(ShownFolder(dialog), "chosen-" + std::to_string(k - 1));
        }
        EnterName(dialog, Utf8(chosen.wstring()));  // the folder the user picks
        ASSERT_TRUE(WaitFor([&] { return ShownFolder(dialog) == chosenName; })) << ShownFolder(dialog);
        EnterName(dialog, offered);
        ASSERT_TRUE(Gone(dialog));
        Settle(program);  // the save is done
        EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
        std::vector<std::filesystem::path> saved;
        for (const auto& entry : std::filesystem::directory_iterator(chosen)) saved.push_back(entry.path().filename());
        ASSERT_EQ(saved, std::vector<std::filesystem::path>{Wide(offered)});
        EXPECT_EQ(fixtures::ReadFile(chosen / Wide(offered)), cases::PlaceNameBytes(k));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), static_cast<std::ptrdiff_t>(k + 2));
    }
}

// A folder of the offered name in the folder on show is not entered, and
// nothing is written.
TEST(Win32Save, AFolderOfTheOfferedNameIsNotEntered) {
    const fixtures::ScratchFolder folder;
    Program program(folder.Path());
    ASSERT_TRUE(OpenPlaceNames(program, folder));
    const auto git = std::find(cases::PlaceNames.begin(), cases::PlaceNames.end(), ".git");
    const std::string offered = nelkor::HostName(*git);
    const std::filesystem::path chosen = folder / "chosen";
    std::filesystem::create_directories(chosen / Wide(offered));
    DoubleClickLine(program, static_cast<int>(git - cases::PlaceNames.begin()));
    const HWND dialog = program.WaitForDialog();
    ASSERT_TRUE(dialog);
    EnterName(dialog, Utf8(chosen.wstring()));
    ASSERT_TRUE(WaitFor([&] { return ShownFolder(dialog) == "chosen"; })) << ShownFolder(dialog);
    EnterName(dialog, offered);
    const HWND refusal = program.WaitForDialog(dialog);
    ASSERT_TRUE(refusal);
    const Message seen = ReadMessage(refusal);
    EXPECT_NE(seen.Text.find("This is a folder."), std::string::npos) << seen.Text;
    Press(refusal, IDOK);
    ASSERT_TRUE(Gone(refusal));
    EXPECT_EQ(ShownFolder(dialog), "chosen");
    Cancel(dialog);
    ASSERT_TRUE(Gone(dialog));
    EXPECT_TRUE(std::filesystem::is_empty(chosen / Wide(offered)));
}

// Its command line answered in message boxes, since the program has no
// console: --help and --version, then the end; a usage error, exit code 2.
TEST(Win32Program, AnswersItsCommandLineInMessageBoxes) {
    const fixtures::ScratchFolder folder;
    struct Case {
        std::vector<std::string> Arguments;
        std::string FirstLine;
        bool Icon;
        DWORD ExitCode;
    };
    const std::string usage = "usage: nelkor-disk-investigator [IMAGE]";
    const std::vector<Case> answers{
        {{"--help"}, usage, false, 0},
        {{"--version"}, "nelkor-disk-investigator " NELKOR_VERSION, false, 0},
        {{"a.adf", "b.adf"}, usage, true, 2},
        {{"-x"}, "nelkor-disk-investigator: there is no option -x", true, 2},
    };
    for (const Case& answer : answers) {
        SCOPED_TRACE(answer.Arguments.front());
        Program program(folder.Path(), answer.Arguments, Expect::MessageFirst);
        const HWND box = program.WaitForDialog();
        ASSERT_TRUE(box);
        const Message seen = ReadMessage(box);
        EXPECT_EQ(seen.Caption, cases::ApplicationTitle);
        EXPECT_EQ(seen.Text.substr(0, seen.Text.find('\n')), answer.FirstLine);
        EXPECT_EQ(seen.Icon, answer.Icon);
        EXPECT_TRUE(program.OtherForms().empty());  // no window at all
        Press(box, IDOK);
        EXPECT_EQ(program.ExitCode(), std::optional<DWORD>(answer.ExitCode));
    }
}

// A name of no file is said so, and the window shows empty, not "Failed".
// F4 in the list: the chooser of the disks of the file, as the Qt window offers them.
class Win32Chooser : public Win32Window {
protected:
    // F4 pressed with the list's line 0, if any, selected: the chooser that appears, or null.
    HWND PressF4() {
        if (!Lines(Control(ListBox1)).empty()) ClickLine(*program, 0);  // an empty disk's list has no line to click
        Settle(*program);
        PressKey(*program, VK_F4);
        Settle(*program);
        HWND chooser = nullptr;
        WaitFor([&] {
            for (const HWND form : program->OtherForms()) {
                if (::IsWindowVisible(form)) chooser = form;
            }
            return chooser != nullptr;
        });
        return chooser;
    }

    // The chooser's line selected and Show clicked.
    void Choose(HWND chooser, int line) {
        ::SendMessageW(::GetDlgItem(chooser, DriveList), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        Click(::GetDlgItem(chooser, ShowButton));
        Settle(*program);
    }
};

TEST_F(Win32Chooser, OffersTheDisksOfTheFile) {
    for (const cases::disks::FileOfDisks& file : cases::disks::FilesOfDisks) {
        SCOPED_TRACE(file.Name);
        Open(file.File, file.Make());
        if (file.Lines.empty()) {
            ClickLine(*program, 0);
            Settle(*program);
            PressKey(*program, VK_F4);
            Settle(*program);
            EXPECT_TRUE(program->OtherForms().empty() || !::IsWindowVisible(program->OtherForms().front()));
            EXPECT_EQ(Text(program->Form()), file.File + cases::CaptionSuffix);
            continue;
        }
        const HWND chooser = PressF4();
        ASSERT_TRUE(chooser);
        EXPECT_EQ(Lines(::GetDlgItem(chooser, DriveList)), file.Lines);
        EXPECT_EQ(::SendMessageW(::GetDlgItem(chooser, DriveList), LB_GETCURSEL, 0, 0), 0);  // the disk on show
        const std::string names = file.Lines.front().substr(0, file.Lines.front().find("  "));
        EXPECT_EQ(Text(program->Form()), std::string(file.File) + " " + names + cases::CaptionSuffix);
    }
}

TEST_F(Win32Chooser, ShowsTheDiskChosenAndSavesFromIt) {
    Open("two.dsd", cases::disks::DoubleSided());
    const HWND chooser = PressF4();
    ASSERT_TRUE(chooser);
    Choose(chooser, 1);
    const Shown shown = WhatIsShown();
    EXPECT_EQ(shown.Caption, "two.dsd :2" + cases::CaptionSuffix);
    EXPECT_EQ(shown.Title, "SIDE ONE");
    ASSERT_FALSE(shown.Lines.empty());
    EXPECT_EQ(shown.Lines.front().substr(0, 2), "B.");

    const HWND dialog = AskToSave(1, cases::SaveBy::SaveButton);
    ASSERT_TRUE(dialog);
    EnterName(dialog, Path("saved.bin"));
    ASSERT_TRUE(Gone(dialog));
    const nelkor::Disk alone = nelkor::Disk::FromBytes(cases::disks::DriveTwo(), "one.ssd");
    const nelkor::Listing listing = alone.List(0, 0);
    EXPECT_EQ(fixtures::ReadFile(folder / "saved.bin"), *alone.EntryData(0, listing.Entries[1]));
}

TEST_F(Win32Chooser, NarrowsTheListByNameOrTitle) {
    Open("set.mmb", cases::disks::Mmb());
    const HWND chooser = PressF4();
    ASSERT_TRUE(chooser);
    for (const cases::disks::Narrowing& narrowing : cases::disks::Narrowings) {
        SCOPED_TRACE(narrowing.Name);
        const std::wstring typed = Wide(narrowing.Typed);
        ::SendMessageW(::GetDlgItem(chooser, SearchEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
        Settle(*program);
        EXPECT_EQ(Lines(::GetDlgItem(chooser, DriveList)), narrowing.Lines);
    }
}

// F2 in the list: the whole disk saved into a folder chosen, nothing outside it.
TEST_F(Win32Window, F2SavesTheWholeDiskInsideTheFolderChosen) {
    const std::vector<fixtures::DfsFile> files{{"..", '$', false, 0, 0, 3, 2}, {"/ETC", '$', false, 0, 0, 4, 3}};
    fixtures::Bytes image = fixtures::DfsImage("HOSTILE", files, 4 * 256);
    for (std::size_t i = 512; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    Open("hostile.ssd", image);
    std::filesystem::create_directory(folder / "into");
    ClickLine(*program, 0);
    Settle(*program);
    PressKey(*program, VK_F2);
    const HWND dialog = program->WaitForDialog();
    ASSERT_TRUE(dialog);
    EnterName(dialog, Path("into"));
    ASSERT_TRUE(Gone(dialog));
    EXPECT_EQ(AnswerMessage(IDNO).Text, "Write a .inf file beside each file, with its load and execution addresses?");
    EXPECT_EQ(AnswerMessage().Text, "Saved 2 files into " + Path("into") + ".");
    std::vector<std::string> inside;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder / "into")) {
        inside.push_back(Utf8(item.path().filename().wstring()));
    }
    std::ranges::sort(inside);
    EXPECT_EQ(inside, (std::vector<std::string>{"$._ETC", "$___"}));
    EXPECT_EQ(fixtures::ReadFile(folder / "into" / "$___"),
              fixtures::Bytes(image.begin() + 2 * 256, image.begin() + 2 * 256 + 3));
}

TEST(Win32Program, SaysSoOfANameOfNoFileAndShowsTheEmptyWindow) {
    const fixtures::ScratchFolder folder;
    std::filesystem::create_directory(folder / "folder");
    for (const auto& [name, why] : std::vector<std::pair<std::string, std::string>>{
             {"missing.adf", "there is no such file."}, {"folder", "it is a folder, not a file."}}) {
        SCOPED_TRACE(name);
        const std::string path = Utf8((folder / name).wstring());
        Program program(folder.Path(), {path}, Expect::MessageFirst);
        const HWND box = program.WaitForDialog();
        ASSERT_TRUE(box);
        EXPECT_EQ(ReadMessage(box), (Message{cases::ApplicationTitle, "Cannot open " + path + ":\n" + why, true}));
        Press(box, IDOK);
        ASSERT_TRUE(program.WaitForForm());
        Settle(program);
        EXPECT_EQ(Text(program.Form()), cases::EmptyCaption);
        EXPECT_EQ(Text(program.Control(Edit1)), "");
        EXPECT_TRUE(Lines(program.Control(ListBox1)).empty());
    }
}

TEST(Win32Program, OpensTheImageItIsGiven) {
    const fixtures::ScratchFolder folder;
    fixtures::WriteFile(folder / "sample.adf", uitest::SampleAdfsImage());
    Program program(folder.Path(), {Utf8((folder / "sample.adf").wstring())});
    Settle(program);
    EXPECT_EQ(Text(program.Form()), "sample.adf" + cases::CaptionSuffix);
    EXPECT_EQ(Lines(program.Control(ListBox1)), cases::SampleRoot);
}

}  // namespace
