/*
 * Drives a program in another process through window messages. Windows are found by process and
 * class, and their controls by number; reads go through Ask, which blocks until the window answers
 * or a time limit passes. Actions are posted, or sent without waiting, so a handler that opens a
 * modal dialog cannot hold up the caller. What the program does in response is therefore found by
 * polling with WaitFor. A Program owns the process handle, and its form_ has to be found before
 * the functions that act on the main window can be used.
 */
#include "Win32Driver.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace win32test {
namespace {

// Also the limit on waiting for the process itself to end.
constexpr UINT ReplyWait = 20000;  // milliseconds a window may take to answer
// The system's own class for dialogs, which message boxes share, so both are found by it.
const wchar_t* const DialogClass = L"#32770";
const wchar_t* const MenuClass = L"#32768";

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// The pointers some callers pass in lParam are valid only in this process; that works because the
// system copies the buffers of its own messages, those below WM_USER, between processes.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // A zero return means a failure or a timeout. The window's answer comes apart from it in
    // result, so an answer of 0 is no error.
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, ReplyWait, &result)) {
        throw std::runtime_error("a window did not answer");
    }
    return static_cast<LRESULT>(result);
}

// To a window of another thread this returns at once, even if the handler goes on to run a modal
// dialog. A menu command has code 0 and no control.
void Notify(HWND form, int id, WORD code, HWND control) {
    ::SendNotifyMessageW(form, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

// Text with its CRLF line ends made "\n".
std::string WithLf(std::string text) {
    // Only the "\r" is erased, so at then stands on the "\n" and the search goes on from there:
    // "a\r\nb" is found at 1 and becomes "a\nb". A "\r" with no "\n" after it stays.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

// The visible top-level windows of a process with a class.
std::vector<HWND> WindowsOf(DWORD process, const wchar_t* windowClass) {
    struct Search {
        DWORD Process;
        const wchar_t* Class;
        std::vector<HWND> Found;
    } search{process, windowClass, {}};
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            // EnumWindows takes a plain function pointer, so the lambda can capture nothing and
            // gets the search through its context argument.
            auto& wanted = *reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == wanted.Process && ::IsWindowVisible(window) && ClassOf(window) == wanted.Class) {
                wanted.Found.push_back(window);
            }
            // FALSE would end the enumeration at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The folder of this test program, where the window program is built too.
std::filesystem::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path();
}

// Keeps a path with spaces one argument. Nothing is escaped, so the argument must hold no quote
// and not end in a backslash.
std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

}  // namespace

std::wstring Wide(const std::string& text) {
    // One UTF-16 unit for each UTF-8 byte is always room enough: a two-byte character needs one
    // unit, a four-byte one two. The resize then cuts the string to what was written.
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                               wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string Utf8(const std::wstring& text) {
    // This first call only measures, since one UTF-16 unit can take up to three bytes.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Polls for about 10 seconds, 200 sleeps of 50 ms, plus the time the condition itself takes. The
// condition is tried before the first sleep and once more after the last, so it must bear being
// called repeatedly.
bool WaitFor(const std::function<bool()>& condition) {
    for (int tries = 0; tries < 200; ++tries) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

bool Gone(HWND dialog) { return WaitFor([dialog] { return !::IsWindow(dialog); }); }

Program::Program(const std::filesystem::path& folder, const std::vector<std::string>& arguments, Expect expect) {
    const std::wstring program = (ProgramFolder() / L"nelkor-disk-investigator.exe").wstring();
    std::wstring commandLine = Quoted(program);
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(Wide(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write to the command line, hence the mutable buffer. The null environment
    // hands down this process's own, so a variable set before construction reaches the program.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.wstring().c_str(), &startup, &process_)) {
        throw std::runtime_error("the window program did not start");
    }
    // With MessageFirst, form_ stays null until the caller runs WaitForForm.
    if (expect == Expect::Window && !WaitForForm()) throw std::runtime_error("the window did not appear");
}

Program::Program(HANDLE process) {
    // hThread stays null here, which the destructor checks before closing it.
    process_.hProcess = process;
    process_.dwProcessId = ::GetProcessId(process);
    if (!WaitForForm()) throw std::runtime_error("the window did not appear");
}

bool Program::WaitForForm() {
    return WaitFor([this] {
        const std::vector<HWND> forms = WindowsOf(process_.dwProcessId, L"NelkorForm");
        form_ = forms.empty() ? nullptr : forms.front();
        return form_ != nullptr;
    });
}

Program::~Program() {
    // A wait of 0 only asks whether the process still runs. Termination is not immediate, so the
    // second wait lets the process go before a test's scratch folder is removed.
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.hProcess, 1);
        ::WaitForSingleObject(process_.hProcess, ReplyWait);
    }
    if (process_.hThread) ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
}

std::optional<DWORD> Program::ExitCode() {
    // Waiting first ensures that the code read is the final one and not STILL_ACTIVE.
    if (::WaitForSingleObject(process_.hProcess, ReplyWait) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

// Passing the dialog already open as besides finds one that appears over it, such as the save
// dialog's question. Returns null if none appears in time.
HWND Program::WaitForDialog(HWND besides) const {
    HWND dialog = nullptr;
    WaitFor([&] {
        for (const HWND window : WindowsOf(process_.dwProcessId, DialogClass)) {
            if (window != besides) dialog = window;
        }
        return dialog != nullptr;
    });
    return dialog;
}

bool Program::NoDialogLeft() const {
    return WaitFor([&] { return WindowsOf(process_.dwProcessId, DialogClass).empty(); });
}

HWND Program::WaitForMenu() const {
    HWND menu = nullptr;
    WaitFor([&] {
        const std::vector<HWND> menus = WindowsOf(process_.dwProcessId, MenuClass);
        menu = menus.empty() ? nullptr : menus.front();
        return menu != nullptr;
    });
    return menu;
}

std::vector<HWND> Program::OtherForms() const {
    std::vector<HWND> forms = WindowsOf(process_.dwProcessId, L"NelkorForm");
    // While form_ is still null this removes nothing, so a main window would be listed too.
    std::erase(forms, form_);
    return forms;
}

std::string Text(HWND window) {
    const auto length = static_cast<std::size_t>(Ask(window, WM_GETTEXTLENGTH, 0, 0));
    // The extra unit is for the terminating null, which WM_GETTEXT counts in the size given but
    // not in the length returned: "Games" needs 6 and gives 5.
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return Utf8(text);
}

std::vector<std::string> Lines(HWND list) {
    std::vector<std::string> lines;
    const auto count = static_cast<int>(Ask(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is given no buffer size, so each line is measured before it is read.
        std::wstring line(static_cast<std::size_t>(Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, L'\0');
        line.resize(static_cast<std::size_t>(Ask(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(Utf8(line));
    }
    return lines;
}

std::string BoxText(HWND box) { return WithLf(Text(box)); }

std::string ClipboardText() {
    if (!::OpenClipboard(nullptr)) return {};
    std::wstring text;
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        // The clipboard keeps ownership of the handle, so the text is copied while the clipboard
        // is open and the handle is not freed.
        if (const auto* held = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = held;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return WithLf(Utf8(text));
}

void ClearClipboard() {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

bool AnySelected(HWND list) { return Ask(list, LB_GETCURSEL, 0, 0) != LB_ERR; }

RECT PlaceOnParent(HWND window) {
    RECT place{};
    ::GetWindowRect(window, &place);
    // A top-level window's parent is the desktop, and its place is left in screen coordinates.
    // Otherwise the RECT is converted as two points, its corners.
    if (const HWND parent = ::GetAncestor(window, GA_PARENT); parent && parent != ::GetDesktopWindow()) {
        ::MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    }
    return place;
}

void ChooseMenu(const Program& program, int command) { Notify(program.Form(), command, 0, nullptr); }

void ClickLine(const Program& program, int line) {
    const HWND list = program.Control(ListBox1);
    // LB_SETCURSEL does not make the list notify its parent, so LBN_SELCHANGE is sent by hand
    // afterwards, when the form can already read the new selection.
    Ask(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
    Notify(program.Form(), ListBox1, LBN_SELCHANGE, list);
}

void DoubleClickLine(const Program& program, int line) {
    ClickLine(program, line);
    DoubleClick(program);
}

void DoubleClick(const Program& program) { Notify(program.Form(), ListBox1, LBN_DBLCLK, program.Control(ListBox1)); }

void Click(HWND button) { ::SendNotifyMessageW(button, BM_CLICK, 0, 0); }

// The list says which line lies under a point of its client area; the
// middle of the line is found from the points where it begins and ends.
void RightClickLine(const Program& program, int line) {
    const HWND list = program.Control(ListBox1);
    RECT client{};
    ::GetClientRect(list, &client);
    std::optional<POINT> first, last;
    for (int x = 1; x < client.right; x += 4) {
        for (int y = 1; y < client.bottom; y += 2) {
            const LRESULT found = Ask(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
            // The low word is the nearest line's index; a high word of 0 says the point lies in
            // the client area.
            if (HIWORD(found) == 0 && LOWORD(found) == line) {
                if (!first) first = POINT{x, y};
                // The scan runs down each column of points and then to the right, so first ends as
                // the line's top left hit and last as its bottom right. A line at y 14 to 27 is
                // hit at 15, 17 and on to 27, which puts the middle at 21.
                last = POINT{x, y};
            }
        }
    }
    // Also reached when the line exists but is scrolled out of view.
    if (!first) throw std::invalid_argument("no line " + std::to_string(line) + " in view");
    POINT middle{(first->x + last->x) / 2, (first->y + last->y) / 2};
    ::ClientToScreen(list, &middle);
    ::PostMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(middle.x, middle.y));
}

// The menu's loop reads the keys from the queue of the program's window thread.
void ChooseFromMenu(const Program& program, wchar_t letter) {
    ::PostMessageW(program.Form(), WM_CHAR, letter, 1);
}

void CloseForm(HWND form) { ::PostMessageW(form, WM_CLOSE, 0, 0); }

int IdOf(const std::string& name) {
    const std::vector<std::pair<std::string, int>> ids{{"ListBox1", ListBox1}, {"Edit1", Edit1}, {"Edit2", Edit2},
                                                       {"Button2", Button2},   {"Label1", Label1}, {"Button1", Button1}};
    for (const auto& [known, id] : ids) {
        if (known == name) return id;
    }
    throw std::invalid_argument("no control " + name);
}

HWND Focus(const Program& program) {
    GUITHREADINFO thread{};
    // GetGUIThreadInfo needs the size set. It is used because GetFocus reports only the calling
    // thread's focus.
    thread.cbSize = sizeof thread;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(program.Form(), nullptr), &thread);
    return thread.hwndFocus;
}

void PressAlt(const Program& program, wchar_t letter) {
    const HWND focus = Focus(program);
    // Bit 29 of a key message's lParam says Alt is down; the 1 added below is the repeat count.
    constexpr LPARAM AltHeld = 1 << 29;
    ::PostMessageW(focus ? focus : program.Form(), WM_SYSCHAR, letter, AltHeld | 1);
}

void PressTab(const Program& program) { PressKey(program, VK_TAB); }

void PressKey(const Program& program, WORD key) {
    // Posted rather than sent, so that the key passes through the program's message loop, as typed
    // keys do. The form gets it if no control has the focus.
    const HWND focus = Focus(program);
    ::PostMessageW(focus ? focus : program.Form(), WM_KEYDOWN, key, 1);
}

// Sent messages reach a thread in order, so the answer comes after the notifications sent before
// it have been received. Posted keys wait in a separate queue.
void Settle(const Program& program) { Ask(program.Form(), WM_NULL, 0, 0); }

// The explorer-style dialog's name box: the combo box cmb13, or the edit
// box edt1 of the older style.
HWND NameBox(HWND dialog) {
    const HWND combo = ::GetDlgItem(dialog, 0x47C);
    return combo ? combo : ::GetDlgItem(dialog, 0x480);
}

void EnterName(HWND dialog, const std::string& text) {
    const std::wstring name = Wide(text);
    // Ask returns only once the text is set, so name lives long enough and OK is clicked after it.
    // A folder's name entered this way moves the dialog there and leaves it open.
    Ask(NameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    Click(::GetDlgItem(dialog, IDOK));
}

std::string ShownFolder(HWND dialog) { return Text(::GetDlgItem(dialog, 0x471)); }

void Cancel(HWND dialog) { Click(::GetDlgItem(dialog, IDCANCEL)); }

Message ReadMessage(HWND box) {
    Message message{Text(box), {}, false};
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Class names are compared without regard to case, as the system itself treats them. The
        // buttons are passed over here.
        if (::lstrcmpiW(ClassOf(child).c_str(), L"Static") != 0 || !::IsWindowVisible(child)) continue;
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            // An icon control that holds no icon does not count as one.
            message.Icon = Ask(child, STM_GETICON, 0, 0) != 0;
        } else {
            message.Text = Text(child);
        }
    }
    return message;
}

void Press(HWND box, int button) { Click(::GetDlgItem(box, button)); }

}  // namespace win32test
