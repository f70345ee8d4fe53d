#include "platform/RadioButton.h"

#include <QRadioButton>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TRadioButton::TRadioButton(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<QRadioButton>())) {
    // The buttons sharing the client area are exclusive among themselves;
    // clicked comes from the user alone, never from setChecked.
    auto& button = qt::As<QRadioButton>(*this);
    QObject::connect(&button, &QRadioButton::clicked, &button, [this] { Raise(OnClick, this); });
}

void TRadioButton::SetCaption(const std::string& caption) { qt::As<QRadioButton>(*this).setText(qt::ToQt(caption)); }

void TRadioButton::SetChecked(bool checked) { qt::As<QRadioButton>(*this).setChecked(checked); }

bool TRadioButton::Checked() const { return qt::As<QRadioButton>(*this).isChecked(); }

}  // namespace nelkor::platform
