// A box of many lines of text that the user can select and copy but not
// change; lines are not wrapped, and scroll bars appear as needed.
#pragma once

#include <string>

#include "Control.h"

namespace nelkor::platform {

class TMemo : public TControl {
public:
    TMemo(TForm& parent, const char* name);
    // Lines end with '\n'. Shown from the top.
    void SetText(const std::string& text);
};

}  // namespace nelkor::platform
