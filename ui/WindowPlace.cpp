/*
 * Finds a place for a window next to another by trying right, left, below and above, each pushed
 * back onto the screen, and keeping the one that hides least of the other.
 */
#include "WindowPlace.h"

#include <algorithm>
#include <array>

namespace nelkor {
namespace {

// Between the two frames.
constexpr int Gap = 8;

// From first as near as may be, on screen as a whole.
int Within(int first, int length, int screenFirst, int screenLength) {
    // clamp needs length to be no more than screenLength, which PlaceBeside ensures by shrinking
    // first.
    return std::clamp(first, screenFirst, screenFirst + screenLength - length);
}

long long Covered(const platform::TRect& a, const platform::TRect& b) {
    // Without the floor at zero, two rectangles apart in both directions would multiply two
    // negatives into a positive area.
    const long long width = std::max(0, std::min(a.Right(), b.Right()) - std::max(a.Left, b.Left));
    const long long height = std::max(0, std::min(a.Bottom(), b.Bottom()) - std::max(a.Top, b.Top));
    return width * height;
}

}  // namespace

platform::TRect PlaceBeside(const platform::TRect& beside, int width, int height, const platform::TRect& screen) {
    width = std::min(width, screen.Width);
    height = std::min(height, screen.Height);
    const int top = Within(beside.Top, height, screen.Top, screen.Height);
    const int left = Within(beside.Left, width, screen.Left, screen.Width);
    // Each side, moved onto the screen where it has no room.
    const std::array<platform::TRect, 4> sides{{
        {Within(beside.Right() + Gap, width, screen.Left, screen.Width), top, width, height},
        {Within(beside.Left - Gap - width, width, screen.Left, screen.Width), top, width, height},
        {left, Within(beside.Bottom() + Gap, height, screen.Top, screen.Height), width, height},
        {left, Within(beside.Top - Gap - height, height, screen.Top, screen.Height), width, height},
    }};
    // Ties go to the earlier side, so right wins when several cover nothing. With the other window
    // spanning 100 to 900 on a 1024-wide screen, a width of 300 is pushed to 724 on the right,
    // overlapping 176 across.
    return *std::min_element(sides.begin(), sides.end(), [&](const platform::TRect& a, const platform::TRect& b) {
        return Covered(a, beside) < Covered(b, beside);
    });
}

}  // namespace nelkor
