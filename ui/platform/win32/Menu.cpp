#include "platform/Menu.h"

#include <map>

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

void TMenuItem::Add(TMenuItem& item) {
    Impl& added = *item.impl_;
    if (added.Separator) {
        ::AppendMenuW(impl_->Items, MF_SEPARATOR, 0, nullptr);
    } else if (::GetMenuItemCount(added.Items) > 0) {
        ::AppendMenuW(impl_->Items, MF_POPUP, reinterpret_cast<UINT_PTR>(added.Items), added.Caption.c_str());
        added.Placed = true;
    } else {
        ::AppendMenuW(impl_->Items, MF_STRING, added.Command, added.Caption.c_str());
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
    if (::GetMenu(impl_->Window) == impl_->Bar) ::DrawMenuBar(impl_->Window);
}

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

}  // namespace win32
}  // namespace nelkor::platform
