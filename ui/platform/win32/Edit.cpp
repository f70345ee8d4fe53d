/*
 * Wraps the system's single-line edit box, with text going in and out as UTF-8. The system sends
 * EN_CHANGE for such a box when SetText replaces its text as well, so OnChange is not raised by
 * typing alone.
 */
#include "platform/Edit.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

TEdit::TEdit(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE)) {
    Implementation().Notify = [this](WORD code) {
        if (code == EN_CHANGE) Raise(OnChange, this);
    };
}

void TEdit::SetText(const std::string& text) {
    ::SetWindowTextW(Implementation().Window, windows::Wide(text).c_str());
}

std::string TEdit::Text() const { return windows::Utf8(win32::WindowText(Implementation().Window)); }

void TEdit::SetReadOnly(bool readOnly) {
    ::SendMessageW(Implementation().Window, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

}  // namespace nelkor::platform
