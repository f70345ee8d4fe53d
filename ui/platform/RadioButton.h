// A radio button. The radio buttons of a form are one group: checking one
// unchecks the others.
#pragma once

#include <string>

#include "Control.h"

namespace nelkor::platform {

class TRadioButton : public TControl {
public:
    TRadioButton(TForm& parent, const char* name);
    void SetCaption(const std::string& caption);
    // Changes the program makes raise no event.
    void SetChecked(bool checked);
    bool Checked() const;
    // The user checked this button, with the mouse, an accelerator or the keys.
    TNotifyEvent OnClick;
};

}  // namespace nelkor::platform
