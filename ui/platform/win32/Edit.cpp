#include "platform/Edit.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

TEdit::TEdit(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE)) {}

void TEdit::SetText(const std::string& text) {
    ::SetWindowTextW(Implementation().Window, windows::Wide(text).c_str());
}

void TEdit::SetReadOnly(bool readOnly) {
    ::SendMessageW(Implementation().Window, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

}  // namespace nelkor::platform
