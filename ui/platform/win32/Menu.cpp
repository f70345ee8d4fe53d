#include "platform/Menu.h"

#include <map>
#include <vector>

#include "platform/PopupMenu.h"
#include "platform/win32/Native.h"

namespace nelkor::platform {

// Every item has a command number and a menu of its own for items put in
// it. An item on the bar opens its menu; inside a menu, an item opens its
// menu if it already holds items when it is added, and is a command
// otherwise. A menu put on a bar or in another menu goes with that one.
class TMenuItem::Impl {
public:
    std::wstring Caption;
    bool Separator = false;
    HMENU Items = ::CreatePopupMenu();
    bool Placed = false;
    UINT Command = 0;
    bool Enabled = true;
    std::vector<HMENU> In;  // the menus that show it

    // Appends the item to menu, as a command or as the menu it opens.
    void AppendTo(HMENU menu) {
        if (Separator) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            return;
        }
        const UINT grey = Enabled ? 0 : MF_GRAYED;
        if (::GetMenuItemCount(Items) > 0) {
            ::AppendMenuW(menu, MF_POPUP | grey, reinterpret_cast<UINT_PTR>(Items), Caption.c_str());
            Placed = true;
        } else {
            ::AppendMenuW(menu, MF_STRING | grey, Command, Caption.c_str());
        }
        In.push_back(menu);
    }
};

TMenuItem::TMenuItem(const char* /*name*/, const std::string& caption) : impl_(std::make_unique<Impl>()) {
    impl_->Caption = windows::Wide(caption);
    impl_->Separator = caption == "-";
    impl_->Command = win32::NewCommand([this] { Raise(OnClick, this); });
}

TMenuItem::~TMenuItem() {
    win32::DropCommand(impl_->Command);
    if (!impl_->Placed) ::DestroyMenu(impl_->Items);
}

void TMenuItem::Add(TMenuItem& item) { item.impl_->AppendTo(impl_->Items); }

// The item is found by its command in each menu that shows it; the menus
// still alive take the change.
void TMenuItem::SetEnabled(bool enabled) {
    impl_->Enabled = enabled;
    const UINT id = impl_->Placed ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(impl_->Items)) : impl_->Command;
    for (const HMENU menu : impl_->In) {
        if (::IsMenu(menu)) ::EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

class TMainMenu::Impl {
public:
    HMENU Bar = ::CreateMenu();
    HWND Window = nullptr;
};

TMainMenu::TMainMenu(TForm& parent) : impl_(std::make_unique<Impl>()) { impl_->Window = win32::Window(parent); }

TMainMenu::~TMainMenu() {
    if (::IsWindow(impl_->Window) && ::GetMenu(impl_->Window) == impl_->Bar) ::SetMenu(impl_->Window, nullptr);
    ::DestroyMenu(impl_->Bar);
}

void TMainMenu::Add(TMenuItem& menu) {
    TMenuItem::Impl& added = menu.Implementation();
    ::AppendMenuW(impl_->Bar, MF_POPUP, reinterpret_cast<UINT_PTR>(added.Items), added.Caption.c_str());
    added.Placed = true;
    added.In.push_back(impl_->Bar);
    if (::GetMenu(impl_->Window) == impl_->Bar) ::DrawMenuBar(impl_->Window);
}

// The menu's items are commands of the form's window, which shows it at
// the point asked for.
class TPopupMenu::Impl {
public:
    HMENU Items = ::CreatePopupMenu();
    HWND Window = nullptr;
};

TPopupMenu::TPopupMenu(TForm& parent, const char* /*name*/) : impl_(std::make_unique<Impl>()) {
    impl_->Window = win32::Window(parent);
}

TPopupMenu::~TPopupMenu() { ::DestroyMenu(impl_->Items); }

void TPopupMenu::Add(TMenuItem& item) { item.Implementation().AppendTo(impl_->Items); }

namespace win32 {
namespace {

// Menu commands are numbered from 40000, clear of the controls' numbers.
std::map<UINT, std::function<void()>>& Commands() {
    static std::map<UINT, std::function<void()>> commands;
    return commands;
}

}  // namespace

UINT NewCommand(std::function<void()> handler) {
    static UINT next = 40000;
    Commands().emplace(next, std::move(handler));
    return next++;
}

void DropCommand(UINT id) { Commands().erase(id); }

bool RunCommand(UINT id) {
    const auto command = Commands().find(id);
    if (command == Commands().end()) return false;
    const std::function<void()> handler = command->second;  // the handler may drop its item
    handler();
    return true;
}

HMENU Bar(const TMainMenu& menu) { return menu.Implementation().Bar; }

void Popup(const TPopupMenu& menu, POINT screen) {
    Raise(menu.OnPopup, const_cast<TPopupMenu*>(&menu));
    const TPopupMenu::Impl& popup = menu.Implementation();
    // The chosen item's WM_COMMAND comes to the window once the menu has closed.
    ::TrackPopupMenu(popup.Items, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, popup.Window,
                     nullptr);
}

}  // namespace win32
}  // namespace nelkor::platform
