// Where a window opens beside another, on the screen.
#pragma once

#include "platform/Form.h"

namespace nelkor {

// A frame of width × height beside beside, wholly within screen: to its
// right, else its left, below, above, whichever side has room first. With
// room on no side, the place on the screen that covers the least of beside,
// the frame made no larger than the screen.
platform::TRect PlaceBeside(const platform::TRect& beside, int width, int height, const platform::TRect& screen);

}  // namespace nelkor
