/*
 * Wraps the system's push button: the form hands its notification codes to the Notify set here,
 * and a click among them raises OnClick.
 */
#include "platform/Button.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

TButton::TButton(TForm& parent, const char* name)
    : TControl(parent, name, std::make_unique<Impl>(parent, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON)) {
    Implementation().Notify = [this](WORD code) {
        if (code == BN_CLICKED) Raise(OnClick, this);
    };
}

void TButton::SetCaption(const std::string& caption) {
    ::SetWindowTextW(Implementation().Window, windows::Wide(caption).c_str());
}

}  // namespace nelkor::platform
