// Where a program keeps a user's own data: on Linux $XDG_DATA_HOME, else
// ~/.local/share; on Windows %LOCALAPPDATA%. One implementation per host.
#pragma once

#include <filesystem>

#include "model/Result.h"

namespace nelkor {

// The folder, or why the environment names none, in the host's words.
Result<std::filesystem::path> UserDataFolder();

}  // namespace nelkor
