// The host's file service for saving: one implementation per host.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelkor {

struct SaveResult {
    enum class Status { Saved, TargetExists, PastEndOfImage, HostError };
    Status Outcome = Status::Saved;
    std::string Reason;  // empty when saved

    bool Ok() const { return Outcome == Status::Saved; }
};

enum class ExistingTarget { Replace, Keep };

// Writes bytes as the file at path, so that a failure loses nothing: a new
// temporary file is created exclusively in the target's folder, written,
// flushed to disk and only then renamed over the target (with Keep, only if
// no file of that name exists). On failure the temporary file is removed and
// an existing target is left as it was. A symbolic link at path is replaced,
// never followed. An existing target that is no regular file (a device) is
// written in place, since it cannot be replaced.
SaveResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                               ExistingTarget existing = ExistingTarget::Replace);

}  // namespace nelkor
