// The sample files of the start-up and drop tests, on a POSIX host.
#pragma once

#include "ImageBuilder.h"

namespace uitest {

// Fills folder with what the start-up and drop tests open: sample.adf
// (SampleAdfsImage), utility.img (the worked DFS catalogue with its files'
// data), pipe.adf (a pipe, which has no length and so cannot be loaded) and
// the folder disks.adf.
void PutSampleFiles(const fixtures::ScratchFolder& folder);

}  // namespace uitest
