/*
 * Builds the menu bar, the popup menus and their items on Qt actions. Add puts an item's own
 * action into the bar or menu without taking ownership, so an item shows only as long as its
 * TMenuItem lives. Bar and popup menu are members of their Impl, and qt::Lend settles with the
 * form who deletes them.
 */
#include "platform/Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

// An item is an action; a menu item is an action with a menu of its own.
class TMenuItem::Impl {
public:
    QAction Action;
    std::unique_ptr<QMenu> Menu;
};

TMenuItem::TMenuItem(const char* name, const std::string& caption) : impl_(std::make_unique<Impl>()) {
    QAction& action = impl_->Action;
    action.setObjectName(name);
    if (caption == "-") {
        action.setSeparator(true);
    } else {
        action.setText(qt::ToQt(caption));
    }
    // The handler keeps this, so an item must stay at one address; the connection ends with the
    // action.
    QObject::connect(&action, &QAction::triggered, &action, [this] { Raise(OnClick, this); });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Add(TMenuItem& item) {
    // The menu comes with the first child, titled with the caption; until then the item is a plain
    // action. setMenu takes no ownership, so the Impl keeps the menu.
    if (!impl_->Menu) {
        impl_->Menu = std::make_unique<QMenu>(impl_->Action.text());
        impl_->Action.setMenu(impl_->Menu.get());
    }
    impl_->Menu->addAction(&qt::Action(item));
}

void TMenuItem::SetEnabled(bool enabled) { impl_->Action.setEnabled(enabled); }

class TMainMenu::Impl {
public:
    explicit Impl(TForm& parent) : Bar(&qt::Window(parent)) { qt::Lend(parent, Bar); }
    QMenuBar Bar;
};

TMainMenu::TMainMenu(TForm& parent) : impl_(std::make_unique<Impl>(parent)) {
    // Menus speak in the desktop's menu font, not in the window's.
    impl_->Bar.setFont(QApplication::font(&impl_->Bar));
}

TMainMenu::~TMainMenu() = default;

void TMainMenu::Add(TMenuItem& menu) { impl_->Bar.addAction(&qt::Action(menu)); }

class TPopupMenu::Impl {
public:
    explicit Impl(TForm& parent) : Menu(&qt::Window(parent)) { qt::Lend(parent, Menu); }
    QMenu Menu;
};

TPopupMenu::TPopupMenu(TForm& parent, const char* name) : impl_(std::make_unique<Impl>(parent)) {
    impl_->Menu.setObjectName(name);
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Add(TMenuItem& item) { impl_->Menu.addAction(&qt::Action(item)); }

namespace qt {

QMenuBar& Bar(const TMainMenu& menu) { return menu.Implementation().Bar; }
QAction& Action(const TMenuItem& item) { return item.Implementation().Action; }

void Popup(const TPopupMenu& menu, QPoint point) {
    // The handler runs before the menu opens, so what it changes in the items already shows.
    Raise(menu.OnPopup, const_cast<TPopupMenu*>(&menu));
    menu.Implementation().Menu.popup(point);
}

}  // namespace qt
}  // namespace nelkor::platform
