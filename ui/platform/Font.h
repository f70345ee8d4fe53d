// A font as the window layout names it.
#pragma once

#include <QFont>
#include <string>

namespace nelkor::platform {

struct TFont {
    std::string Name;
    int Height;  // negative: the character height in pixels, without leading
};

// The Qt font for it. Names of fonts that Linux desktops lack fall back to
// their metric-compatible Liberation counterparts, so the layout keeps its size.
QFont ToQFont(const TFont& font);

}  // namespace nelkor::platform
