// A font as the window layout names it.
#pragma once

#include <string>

namespace nelkor::platform {

struct TFont {
    std::string Name;
    int Height;  // negative: the character height in pixels, without leading
};

}  // namespace nelkor::platform
