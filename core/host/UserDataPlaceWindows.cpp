#include "host/UserDataPlace.h"

#include <cstdlib>

namespace nelkor {

std::optional<std::filesystem::path> UserDataFolder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || local[0] == L'\0') return std::nullopt;
    const std::filesystem::path folder(local);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace nelkor
