/*
 * Wraps a QPushButton as a form control: the base class takes the widget, and its clicks are
 * passed on to OnClick.
 */
#include "platform/Button.h"

#include <QPushButton>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TButton::TButton(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<QPushButton>())) {
    auto& button = qt::As<QPushButton>(*this);
    button.setAutoDefault(true);  // Enter presses the button that has the focus
    // The button is also the context object, so the connection ends with it.
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { Raise(OnClick, this); });
}

void TButton::SetCaption(const std::string& caption) { qt::As<QPushButton>(*this).setText(qt::ToQt(caption)); }

}  // namespace nelkor::platform
