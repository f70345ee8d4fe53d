// The system objects behind the layer's classes, for the Win32 backend's
// own files. The window logic never sees it.
#pragma once

#include "hosttext/HostText.h"
// The system's header names its message box call by a macro that would
// rename TApplication::MessageBox.
#undef MessageBox

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/Menu.h"

namespace nelkor::platform {

class TPopupMenu;

// A font the backend made for a screen density, deleted when it goes; it
// keeps the layout's font, to be made again for another density.
class OwnedFont {
public:
    OwnedFont() = default;
    OwnedFont(const TFont& font, UINT dotsPerInch);
    ~OwnedFont();
    OwnedFont(OwnedFont&& other) noexcept
        : font_(std::exchange(other.font_, nullptr)), design_(std::move(other.design_)) {}
    OwnedFont& operator=(OwnedFont&& other) noexcept;
    OwnedFont(const OwnedFont&) = delete;
    OwnedFont& operator=(const OwnedFont&) = delete;
    HFONT Get() const { return font_; }
    const std::optional<TFont>& Design() const { return design_; }

private:
    HFONT font_ = nullptr;
    std::optional<TFont> design_;
};

// A control's window, a child of its form's window, which the control alone
// destroys. Its notifications (WM_COMMAND) come to Notify.
class TControl::Impl {
public:
    Impl(TForm& parent, const wchar_t* windowClass, DWORD style, DWORD extendedStyle = 0);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Puts the control at its layout place for the form's screen density,
    // then runs Adjust.
    void Place();

    TForm& Parent;
    const int Id;
    const HWND Window;
    OwnedFont Font;  // a font of its own, if it has one
    int Left = 0, Top = 0, Width = 0, Height = 0;  // as the layout gives them
    int Columns = 0, ItemHeight = 0;               // a list's, as the layout gives them
    std::function<void(WORD code)> Notify;
    std::function<void(WORD key)> KeyDown;  // a list's keys (WM_VKEYTOITEM)
    std::function<void()> Adjust;  // what depends on the control's size and density
    const TPopupMenu* Popup = nullptr;  // the menu a right-click or the menu key shows
    // A right-click at a point of the screen, before the menu shows over it.
    std::function<void(POINT screen)> PointedAt;
};

namespace win32 {

// Lengths in the layout's 96-dot-per-inch pixels, in pixels of a screen
// density; the density of the screen a form is on.
int Scaled(int length, UINT dotsPerInch);
UINT DotsPerInch(const TForm& form);

// Registers the form's window class once and gives its name.
const wchar_t* FormClass();

// A form's top-level window, on whose client area its controls sit.
HWND Window(const TForm& form);
// The font of the window, or null while it has none.
HFONT WindowFont(const TForm& form);
// Numbers a new control of form (100, 101, ... in the order made) and
// routes its notifications to control.
int Enrol(const TForm& form, TControl::Impl& control);
void Withdraw(const TForm& form, int id);

// A menu item's command number and the item's handler, for the window that
// shows the menu.
UINT NewCommand(std::function<void()> handler);
void DropCommand(UINT id);
// Runs the handler of a menu command; false if there is none.
bool RunCommand(UINT id);

// The bar's menu, which the form shows.
HMENU Bar(const TMainMenu& menu);
// Raises the menu's OnPopup, then shows it at a point of the screen until
// the user chooses an item or leaves it.
void Popup(const TPopupMenu& menu, POINT screen);

// Lengths in a screen density's pixels, in the layout's.
int Unscaled(int length, UINT dotsPerInch);
// Whether no radio button has been made on form before: the first starts its group.
bool FirstRadioButton(const TForm& form);
// Text with each "\n" made the "\r\n" that edit boxes and the clipboard take.
std::wstring WithCrLf(const std::wstring& text);

std::wstring WindowText(HWND window);

}  // namespace win32
}  // namespace nelkor::platform
