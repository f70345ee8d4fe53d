// The fonts the windows are laid out in.
#pragma once

#include "platform/Font.h"

namespace nelkor {

inline const platform::TFont WindowFont{"MS Sans Serif", -11};
inline const platform::TFont FixedPitchFont{"Courier New", -11};

}  // namespace nelkor
