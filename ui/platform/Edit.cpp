/*
 * Passes text and the read-only state to a QLineEdit, converting the program's strings to Qt's on
 * the way.
 */
#include "Edit.h"

#include <QLineEdit>

#include "Text.h"

namespace nelkor::platform {

TEdit::TEdit(TForm& parent, const char* name) : TControl(parent, name, std::make_unique<QLineEdit>()) {}

void TEdit::SetText(const std::string& text) { As<QLineEdit>().setText(ToQt(text)); }

void TEdit::SetReadOnly(bool readOnly) { As<QLineEdit>().setReadOnly(readOnly); }

}  // namespace nelkor::platform
