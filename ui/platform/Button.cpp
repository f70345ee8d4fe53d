#include "Button.h"

#include <QPushButton>

#include "Text.h"

namespace nelkor::platform {

TButton::TButton(TForm& parent, const char* name) : TControl(parent, name, std::make_unique<QPushButton>()) {
    auto& button = As<QPushButton>();
    button.setAutoDefault(true);  // Enter presses the button that has the focus
    QObject::connect(&button, &QPushButton::clicked, &button, [this] { Raise(OnClick, this); });
}

void TButton::SetCaption(const std::string& caption) { As<QPushButton>().setText(ToQt(caption)); }

}  // namespace nelkor::platform
