/*
 * Builds menus from one QAction per item: an item becomes a submenu at its first Add, and the bar
 * shows the actions of the menus added to it.
 */
#include "Menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "Form.h"
#include "Text.h"

namespace nelkor::platform {

TMenuItem::TMenuItem(const char* name, const std::string& caption) : action_(std::make_unique<QAction>()) {
    action_->setObjectName(name);
    if (caption == "-") {
        action_->setSeparator(true);
    } else {
        action_->setText(ToQt(caption));
    }
    // With the action as context, the connection ends when the action does.
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Raise(OnClick, this); });
}

TMenuItem::~TMenuItem() = default;

void TMenuItem::Add(TMenuItem& item) {
    if (!menu_) {
        menu_ = std::make_unique<QMenu>(action_->text());
        action_->setMenu(menu_.get());
    }
    // Adding an action does not hand over ownership, so the item must stay alive to stay in the
    // menu.
    menu_->addAction(&item.Action());
}

TMainMenu::TMainMenu(TForm& parent) : bar_(std::make_unique<QMenuBar>(&parent.Window())) {
    // Menus speak in the desktop's menu font, not in the window's.
    bar_->setFont(QApplication::font(bar_.get()));
}

TMainMenu::~TMainMenu() = default;

void TMainMenu::Add(TMenuItem& menu) { bar_->addAction(&menu.Action()); }

}  // namespace nelkor::platform
