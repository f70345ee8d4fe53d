/*
 * Reads the variable in its wide form, so that no character is lost to the ANSI code page; an
 * unset, empty or relative value gives the Failure.
 */
#include "host/UserDataPlace.h"

#include <cstdlib>

namespace nelkor {

Result<std::filesystem::path> UserDataFolder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local != nullptr && local[0] != L'\0') {
        std::filesystem::path folder(local);
        if (folder.is_absolute()) return folder;
    }
    return Failure{"LOCALAPPDATA names no absolute folder"};
}

}  // namespace nelkor
