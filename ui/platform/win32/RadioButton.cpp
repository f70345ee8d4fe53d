#include "platform/RadioButton.h"

#include "platform/win32/Native.h"

namespace nelkor::platform {

// The system checks and unchecks the buttons of a group itself; the group
// starts at the form's first radio button, the only one the tab key stops at
// (the arrows move within the group). BN_CLICKED comes from the user alone,
// never from BM_SETCHECK.
TRadioButton::TRadioButton(TForm& parent, const char* name)
    : TControl(parent, name,
               std::make_unique<Impl>(parent, L"BUTTON",
                                      BS_AUTORADIOBUTTON | (win32::FirstRadioButton(parent) ? WS_GROUP | WS_TABSTOP : 0))) {
    Implementation().Notify = [this](WORD code) {
        if (code == BN_CLICKED) Raise(OnClick, this);
    };
}

void TRadioButton::SetCaption(const std::string& caption) {
    ::SetWindowTextW(Implementation().Window, windows::Wide(caption).c_str());
}

void TRadioButton::SetChecked(bool checked) {
    ::SendMessageW(Implementation().Window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TRadioButton::Checked() const {
    return ::SendMessageW(Implementation().Window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace nelkor::platform
