// Where a program keeps a user's own data: on Linux $XDG_DATA_HOME, else
// ~/.local/share; on Windows %LOCALAPPDATA%. One implementation per host.
#pragma once

#include <filesystem>
#include <optional>

namespace nelkor {

// The folder, or nothing when the environment names none.
std::optional<std::filesystem::path> UserDataFolder();

}  // namespace nelkor
