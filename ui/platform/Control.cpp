/*
 * Names a Qt widget, places it on the form's client area and passes later settings straight to it.
 */
#include "Control.h"

#include "Form.h"

namespace nelkor::platform {

TControl::TControl(TForm& parent, const char* name, std::unique_ptr<QWidget> widget) : widget_(std::move(widget)) {
    widget_->setObjectName(name);
    // The client area would delete its children too, so the control must be destroyed first.
    widget_->setParent(&parent.ClientArea());
}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height) { widget_->setGeometry(Left, Top, Width, Height); }

void TControl::SetFont(const TFont& font) { widget_->setFont(ToQFont(font)); }

void TControl::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

}  // namespace nelkor::platform
