// The process that writes a temporary file, as the file's name records it
// (TemporaryName.h), so that a later run can tell the temporary files of a
// process that ended without removing them. One implementation per host.
#pragma once

#include <cstdint>
#include <string_view>

namespace nelkor {

struct ProcessIdentity {
    std::uint32_t Machine = 0;  // a digest of the machine (and of its process namespace, where it has them)
    std::uint32_t Process = 0;  // the process's number
    std::uint64_t Start = 0;    // when it started, in the host's own units

    bool operator==(const ProcessIdentity&) const = default;
};

// The digest that stands for a machine, of the words that tell it apart.
constexpr std::uint32_t MachineDigest(std::string_view description) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char ch : description) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    return hash;
}

// This process, as it is now (a child made by fork is a process of its own).
ProcessIdentity ThisProcess();

// Whether the process is known to have ended: it ran on this machine, and no
// process of its number and start runs now. A process of another machine
// (a folder shared over a network), or one that cannot be looked at, has not.
bool HasEnded(const ProcessIdentity& process);

}  // namespace nelkor
