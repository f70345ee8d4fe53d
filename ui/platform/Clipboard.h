// The desktop's clipboard.
#pragma once

#include <string>

namespace nelkor::platform {

// Puts text on the clipboard in place of what it held; lines end with '\n'.
void SetClipboardText(const std::string& text);

}  // namespace nelkor::platform
