/*
 * Gives every control its common ground: one Qt widget, placed in the form's client area at
 * construction, to which the setters pass their values straight on.
 */
#include "platform/Control.h"

#include <QAbstractScrollArea>

#include "platform/Form.h"
#include "platform/PopupMenu.h"
#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TControl::TControl(TForm& parent, const char* name, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    QWidget& widget = *impl_->Widget;
    widget.setObjectName(name);
    widget.setParent(&qt::ClientArea(parent));
    // The client area is now the widget's Qt parent and would delete it along with the window; the
    // form detaches lent widgets first, so the control's own widget is not destroyed twice.
    qt::Lend(parent, widget);
}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height) { impl_->Widget->setGeometry(Left, Top, Width, Height); }

void TControl::SetFont(const TFont& font) { impl_->Widget->setFont(qt::ToQFont(font)); }

void TControl::SetEnabled(bool enabled) { impl_->Widget->setEnabled(enabled); }

void TControl::SetPopupMenu(TPopupMenu& menu) {
    QWidget& widget = *impl_->Widget;
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area gives the point in its viewport's coordinates.
    auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
    QWidget* origin = area ? area->viewport() : &widget;
    // The menu is captured by reference, so it must live as long as the widget can ask for it.
    QObject::connect(&widget, &QWidget::customContextMenuRequested, &widget,
                     [&menu, origin](const QPoint& point) { qt::Popup(menu, origin->mapToGlobal(point)); });
}

namespace qt {

QWidget& Widget(const TControl& control) { return *control.Implementation().Widget; }

}  // namespace qt
}  // namespace nelkor::platform
