#include "platform/ListBox.h"

#include "platform/Exception.h"
#include "platform/win32/Native.h"

namespace nelkor::platform {
namespace {

// The system's list box: the lines keep the order they are added in, the
// height the layout gives (not rounded to whole lines), and a multi-column
// list scrolls sideways by itself once its lines need more columns.
constexpr DWORD ListStyle =
    WS_TABSTOP | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN | LBS_WANTKEYBOARDINPUT;

}  // namespace

TListBox::TListBox(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"LISTBOX", ListStyle, WS_EX_CLIENTEDGE)) {
    // The list tells of the user's changes alone: the program's adding and
    // clearing send no notification.
    Impl& list = Implementation();
    list.Notify = [this](WORD code) {
        if (code == LBN_SELCHANGE) Raise(OnClick, this);
        if (code == LBN_DBLCLK) Raise(OnDblClick, this);
    };
    list.KeyDown = [this](WORD key) {
        if ((key == VK_F2 || key == VK_F3 || key == VK_F4) && ::GetKeyState(VK_SHIFT) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
            ::GetKeyState(VK_MENU) >= 0 && OnKeyDown) {
            RunHandler([&] { OnKeyDown(this, static_cast<TKey>(key)); });
        }
    };
    // A right-click on a line selects it first, as the user's own change.
    list.PointedAt = [&list](POINT screen) {
        ::ScreenToClient(list.Window, &screen);
        const LRESULT found = ::SendMessageW(list.Window, LB_ITEMFROMPOINT, 0, MAKELPARAM(screen.x, screen.y));
        if (HIWORD(found) != 0) return;  // beside the lines
        const WPARAM line = LOWORD(found);
        if (::SendMessageW(list.Window, LB_GETCURSEL, 0, 0) == static_cast<LRESULT>(line)) return;
        ::SendMessageW(list.Window, LB_SETCURSEL, line, 0);
        list.Notify(LBN_SELCHANGE);
    };
    list.Adjust = [&list] {
        const UINT dots = win32::DotsPerInch(list.Parent);
        if (list.Columns > 0) {
            const int width = (list.Width + list.Columns - 3) / list.Columns;
            ::SendMessageW(list.Window, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(win32::Scaled(width, dots)), 0);
        }
        if (list.ItemHeight > 0) {
            ::SendMessageW(list.Window, LB_SETITEMHEIGHT, 0, MAKELPARAM(win32::Scaled(list.ItemHeight, dots), 0));
        }
    };
}

void TListBox::SetColumns(int columns) {
    Implementation().Columns = columns;
    Implementation().Adjust();
}

void TListBox::SetItemHeight(int height) {
    Implementation().ItemHeight = height;
    Implementation().Adjust();
}

void TListBox::Clear() { ::SendMessageW(Implementation().Window, LB_RESETCONTENT, 0, 0); }

void TListBox::Add(const std::string& line) {
    const std::wstring text = windows::Wide(line);
    ::SendMessageW(Implementation().Window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int TListBox::Count() const {
    return static_cast<int>(::SendMessageW(Implementation().Window, LB_GETCOUNT, 0, 0));
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= Count()) throw EListError();
    return ::SendMessageW(Implementation().Window, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

void TListBox::Select(int index) {
    if (index < 0 || index >= Count()) throw EListError();
    ::SendMessageW(Implementation().Window, LB_SETCURSEL, static_cast<WPARAM>(index), 0);  // sends no LBN_SELCHANGE
}

}  // namespace nelkor::platform
