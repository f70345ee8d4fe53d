// The words of what did not read cleanly out of a recording.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/RecordedDisk.h"

namespace nelkor {

// A problem at a place, its words the place and then what: "side 0, track
// 3, sector 7: missing; read as zeros". With no place, the words alone.
RecordingProblem ProblemAt(std::optional<int> side, std::optional<int> track, std::optional<int> sector,
                           std::string_view what);

// Numbers, in order and each once, in words after a noun: "track 7",
// "tracks 3 and 5", "tracks 40 to 79", "sectors 1, 3 and 7 to 9".
std::string Numbered(std::string_view noun, std::vector<int> numbers);

}  // namespace nelkor
