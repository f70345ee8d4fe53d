// A push button; "&" in its caption marks the letter of its Alt accelerator.
#pragma once

#include <string>

#include "Control.h"

namespace nelkor::platform {

class TButton : public TControl {
public:
    TButton(TForm& parent, const char* name);
    void SetCaption(const std::string& caption);
    // Raised by a click, by the Alt accelerator, and by Space or Enter while
    // the button has the focus; never while it is disabled.
    TNotifyEvent OnClick;
};

}  // namespace nelkor::platform
