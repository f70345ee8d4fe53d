/*
 * Recognises the stream paths by their text alone, without asking the host whether the descriptor
 * is open.
 */
#include "host/StreamPaths.h"

#include <charconv>

namespace nelkor {

std::optional<int> StreamDescriptorOf(std::string_view path) {
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    constexpr std::string_view Descriptors = "/dev/fd/";
    if (!path.starts_with(Descriptors)) return std::nullopt;
    // A number as the host spells it: decimal digits, no leading zero.
    const std::string_view number = path.substr(Descriptors.size());
    // The first character is checked here because from_chars would also accept a minus sign.
    if (number.empty() || number.front() < '0' || number.front() > '9') return std::nullopt;
    if (number.size() > 1 && number.front() == '0') return std::nullopt;
    int fd = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
    // Turns away trailing text, as in "3x", and numbers too large for an int.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return fd;
}

}  // namespace nelkor
