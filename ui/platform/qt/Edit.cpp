#include "platform/Edit.h"

#include <QLineEdit>

#include "platform/qt/Convert.h"
#include "platform/qt/Native.h"

namespace nelkor::platform {

TEdit::TEdit(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(std::make_unique<QLineEdit>())) {
    // Files dropped on a text box are the window's, as anywhere else on it
    // (see TForm::OnDropFile).
    qt::Widget(*this).setAcceptDrops(false);
    QLineEdit& box = qt::As<QLineEdit>(*this);
    QObject::connect(&box, &QLineEdit::textChanged, &box, [this] { Raise(OnChange, this); });
}

void TEdit::SetText(const std::string& text) { qt::As<QLineEdit>(*this).setText(qt::ToQt(text)); }

std::string TEdit::Text() const { return qt::FromQt(qt::As<QLineEdit>(*this).text()); }

void TEdit::SetReadOnly(bool readOnly) { qt::As<QLineEdit>(*this).setReadOnly(readOnly); }

}  // namespace nelkor::platform
