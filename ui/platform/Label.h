// A line of text that takes no focus and sizes its width to its caption.
#pragma once

#include <string>

#include "Control.h"

namespace nelkor::platform {

class TLabel : public TControl {
public:
    TLabel(TForm& parent, const char* name);
    void SetCaption(const std::string& caption);
};

}  // namespace nelkor::platform
