// A picture scaled to fit the control, its shape kept, centred on the
// window's background; it takes no focus and changes nothing.
#pragma once

#include <cstdint>
#include <span>

#include "Control.h"

namespace nelkor::platform {

class TPictureBox : public TControl {
public:
    TPictureBox(TForm& parent, const char* name);
    // width × height pixels of three bytes each (red, green, blue), row by
    // row from the top left; no pixels: an empty box.
    void SetPicture(int width, int height, std::span<const std::uint8_t> rgb);
};

}  // namespace nelkor::platform
