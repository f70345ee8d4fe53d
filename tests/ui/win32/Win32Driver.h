// Drives the Windows window program from a process of its own, as another
// program on the desktop can: it finds the window and its controls by class
// and number, sends them the notifications that clicks and double-clicks
// send, answers the real common dialogs and message boxes, and reads texts
// back through the windows' own messages.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win32test {

// The program numbers its controls from 100 and its menu items from 40000,
// in the order it makes them.
enum ControlId : int { ListBox1 = 100, Edit1, Edit2, Button2, Label1, Button1 };
// A control's number by its name in the window class.
int IdOf(const std::string& name);
enum MenuCommand : int { OpenNelkordisk1 = 40001, Exit1 = 40003, About1 = 40005 };
// The disk chooser's controls, numbered on their form as the main window's are.
enum ChooserId : int { SearchEdit = 100, DriveList, ShowButton };
// The viewer window's controls, numbered on their form as the main window's are.
enum ViewerId : int {
    BasicRadio = 100, TextRadio, HexRadio, CopyButton, NoteLabel, ViewMemo, PreviousButton, NextButton, PictureRadio, PictureBox
};

// UTF-8 and UTF-16, as the program speaks them.
std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

// The window program, started with arguments in folder for one test and
// ended after it; its main window waited for, unless it is to show a
// message box first, or none.
enum class Expect { Window, MessageFirst };
class Program {
public:
    Program(const std::filesystem::path& folder, const std::vector<std::string>& arguments = {},
            Expect expect = Expect::Window);
    // The window program started otherwise (by the shell, opening a file
    // through its type), given its process, which this object then owns;
    // its main window waited for.
    explicit Program(HANDLE process);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    HWND Form() const { return form_; }
    // Whether the main window is on the screen, waited for some seconds.
    bool WaitForForm();
    HWND Control(int id) const { return ::GetDlgItem(form_, id); }
    // The exit code once the program has ended within some seconds.
    std::optional<DWORD> ExitCode();

    // A visible window of the program of the dialog class (a file dialog or
    // a message box), other than besides, waited for some seconds.
    HWND WaitForDialog(HWND besides = nullptr) const;
    // Whether no dialog of the program is left, waited for some seconds.
    bool NoDialogLeft() const;
    // The program's pop-up menu on the screen, waited for some seconds.
    HWND WaitForMenu() const;
    // The program's forms on the screen other than its main window.
    std::vector<HWND> OtherForms() const;

private:
    PROCESS_INFORMATION process_{};
    HWND form_ = nullptr;
};

// Reading: the text of a window, the lines of a list, whether one is selected.
std::string Text(HWND window);
// The text of a many-line edit box with its CRLF line ends read as "\n".
std::string BoxText(HWND box);
std::vector<std::string> Lines(HWND list);
bool AnySelected(HWND list);
// The text on the desktop's clipboard, its CRLF line ends read as "\n";
// empty if it holds none.
std::string ClipboardText();
// Empties the desktop's clipboard.
void ClearClipboard();
// A window's place on its parent's client area (its own, for a top level).
RECT PlaceOnParent(HWND window);

// Acting, in order and without waiting for what the program then does
// (which may be a modal dialog).
void ChooseMenu(const Program& program, int command);
void ClickLine(const Program& program, int line);
void DoubleClickLine(const Program& program, int line);
// A double-click in the list with no line selected first.
void DoubleClick(const Program& program);
void Click(HWND button);
// A right-click on a line of the list, in the middle of where it is drawn:
// the system's WM_CONTEXTMENU, which the list passes on to the form.
void RightClickLine(const Program& program, int line);
// Letter typed into the pop-up menu on the screen, as the keyboard would.
void ChooseFromMenu(const Program& program, wchar_t letter);
// Closes a form as its close button does.
void CloseForm(HWND form);
// Alt+letter on the form, as the keyboard sends it to the control with the focus.
void PressAlt(const Program& program, wchar_t letter);
// Tab, as the keyboard sends it to the control with the focus.
void PressTab(const Program& program);
// A key with no Alt, such as F3, as the keyboard sends it to the control with the focus.
void PressKey(const Program& program, WORD key);
// The window of the program that has the keyboard's focus.
HWND Focus(const Program& program);
// Waits until everything acted on so far has been handled.
void Settle(const Program& program);

// A file dialog's name box; types text there and presses OK.
HWND NameBox(HWND dialog);
void EnterName(HWND dialog, const std::string& text);
// The name of the folder a file dialog shows, as its "Save in" box gives it.
std::string ShownFolder(HWND dialog);
void Cancel(HWND dialog);

// What a message box shows, and its buttons pressed.
struct Message {
    std::string Caption;
    std::string Text;
    bool Icon = false;
    bool operator==(const Message&) const = default;
};
Message ReadMessage(HWND box);
void Press(HWND box, int button);

bool WaitFor(const std::function<bool()>& condition);
// Waits until a dialog is destroyed, not only hidden: the call that ran it
// has returned, and what the program does next is done before it reads
// another message.
bool Gone(HWND dialog);

}  // namespace win32test
