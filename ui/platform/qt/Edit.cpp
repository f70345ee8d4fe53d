#include "platform/Edit.h"

#include <QLineEdit>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TEdit::TEdit(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<QLineEdit>())) {
    // A drop anywhere on the window is the window's (see TForm::OnDropFile),
    // the text boxes' included.
    qt::Widget(*this).setAcceptDrops(false);
}

void TEdit::SetText(const std::string& text) { qt::As<QLineEdit>(*this).setText(qt::ToQt(text)); }

void TEdit::SetReadOnly(bool readOnly) { qt::As<QLineEdit>(*this).setReadOnly(readOnly); }

}  // namespace nelkor::platform
