// Checks of areas of a picture, for the tests of the screen pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "views/Picture.h"

namespace checks {

inline std::string Named(nelkor::Colour colour) {
    return "(" + std::to_string(colour.Red) + "," + std::to_string(colour.Green) + "," + std::to_string(colour.Blue) +
           ")";
}

// Whether every pixel of the rectangle from (left, top) to (right, bottom)
// inclusive is colour; names the first that is not.
inline testing::AssertionResult AreaIs(const nelkor::Picture& picture, int left, int top, int right, int bottom,
                                       nelkor::Colour colour) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (picture.At(x, y) != colour) {
                return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << Named(picture.At(x, y))
                                                   << ", not " << Named(colour);
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace checks
