// The folder that the extraction targets write into.
#pragma once

#include "ImageBuilder.h"

namespace nelkor::fuzz {

// One empty folder per process, below the temporary folder, removed with
// everything in it when the process ends. Each target leaves it empty.
const fixtures::ScratchFolder& Scratch();

}  // namespace nelkor::fuzz
