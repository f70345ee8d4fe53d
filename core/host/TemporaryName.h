// The names of the temporary files that a save writes beside its target
// before it takes its place, and how a later run tells those whose writer
// ended before it could remove them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/ProcessIdentity.h"

namespace nelkor {

// How often a save draws a new temporary name when the one drawn exists.
constexpr int TemporaryNameAttempts = 100;

// ".NAME.MMMMMMMM-PPPPPPPP-SSSSSSSSSSSSSSSS-RRRRRRRR.part": hidden where a
// leading dot hides, named for its target (cut to 200 characters), then its
// writer's machine, process and start and a random part, each in lower-case
// hexadecimal digits of that width, so that saves side by side do not meet.
// For this process, or for another one's.
std::string TemporaryName(std::string_view targetName);
std::string TemporaryName(std::string_view targetName, const ProcessIdentity& writer);

// Calls tryName with fresh temporary names for the target until it says
// that the name was free (whatever else became of the attempt), at most
// TemporaryNameAttempts times; whether a free name was met.
template <typename TryName>
bool TryFreshTemporaryNames(std::string_view targetName, const TryName& tryName) {
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        if (tryName(TemporaryName(targetName))) return true;
    }
    return false;
}

// The writer that a name of that form records; none for any other name.
std::optional<ProcessIdentity> WriterOfTemporary(std::string_view fileName);

// Whether fileName is a temporary file's name of that form whose writer has
// ended (ProcessIdentity.h), so that nothing will put it in place any more.
bool IsStaleTemporary(std::string_view fileName);

}  // namespace nelkor
