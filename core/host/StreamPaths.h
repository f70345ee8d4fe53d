// The paths by which a POSIX process names its own open streams:
// "/dev/stdout", "/dev/stderr" and "/dev/fd/N". A save to one of them is
// written to that descriptor, as standard output is for "-": the path is a
// link that the whole system shares, never a file to replace.
#pragma once

#include <optional>
#include <string_view>

namespace nelkor {

// The descriptor that path names: 1, 2 or N; none for any other path.
std::optional<int> StreamDescriptorOf(std::string_view path);

}  // namespace nelkor
