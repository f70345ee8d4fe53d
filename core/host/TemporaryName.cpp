#include "host/TemporaryName.h"

#include <cstdio>
#include <random>

namespace nelkor {

std::string TemporaryName(std::string_view targetName) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%012llx", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
    return "." + std::string(targetName.substr(0, 200)) + "." + suffix + ".part";
}

}  // namespace nelkor
