// A one-line text box.
#pragma once

#include <string>

#include "Control.h"

namespace nelkor::platform {

class TEdit : public TControl {
public:
    TEdit(TForm& parent, const char* name);
    void SetText(const std::string& text);
    std::string Text() const;
    // A read-only box lets the user select and copy its text, not change it.
    void SetReadOnly(bool readOnly);
    // The text changed: typed by the user, or set by the program.
    TNotifyEvent OnChange;
};

}  // namespace nelkor::platform
