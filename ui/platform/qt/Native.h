// The Qt objects behind the layer's classes: for the Qt backend's own files
// and for tests that drive the real widgets. The window logic never sees it.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/PopupMenu.h"

class QAction;
class QMenuBar;

namespace nelkor::platform {

// A control's widget, which the control alone owns.
class TControl::Impl {
public:
    explicit Impl(std::unique_ptr<QWidget> widget) : Widget(std::move(widget)) {}
    const std::unique_ptr<QWidget> Widget;
};

}  // namespace nelkor::platform

namespace nelkor::platform::qt {

QWidget& Widget(const TControl& control);
template <class QtWidget>
QtWidget& As(const TControl& control) {
    return static_cast<QtWidget&>(Widget(control));
}

// A form's top-level window, and the area below its menu bar on which its
// controls sit.
QWidget& Window(const TForm& form);
QWidget& ClientArea(const TForm& form);

QMenuBar& Bar(const TMainMenu& menu);
QAction& Action(const TMenuItem& item);
// Raises the menu's OnPopup, then shows it with its corner at point (screen
// coordinates); returns at once, and the item chosen raises its OnClick.
void Popup(const TPopupMenu& menu, QPoint point);

// Notes that widget, owned by one of the layer's objects, has been put on
// the form's window: should the form go first, it hands the widget back
// without a parent instead of deleting it, so that only its owner ever does.
void Lend(const TForm& form, QWidget& widget);

}  // namespace nelkor::platform::qt
