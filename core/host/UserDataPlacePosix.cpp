#include "host/UserDataPlace.h"

#include <cstdlib>

namespace nelkor {

Result<std::filesystem::path> UserDataFolder() {
    // The base directory specification takes only an absolute $XDG_DATA_HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return std::filesystem::path(data);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share";
    }
    return Failure{"neither XDG_DATA_HOME nor HOME names an absolute folder"};
}

}  // namespace nelkor
