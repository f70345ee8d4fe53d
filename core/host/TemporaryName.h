// The name of the temporary file that a save writes beside its target before
// renaming it into place.
#pragma once

#include <string>
#include <string_view>

namespace nelkor {

// How often a save draws a new temporary name when the one drawn exists.
constexpr int TemporaryNameAttempts = 100;

// ".NAME.<12 hex digits>.part": hidden where a leading dot hides, named for
// its target (cut to 200 characters), random, so that saves side by side do
// not meet.
std::string TemporaryName(std::string_view targetName);

}  // namespace nelkor
