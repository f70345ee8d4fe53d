// The host's file service for saving: one implementation per host.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "host/ByteFeed.h"

namespace nelkor {

struct SaveResult {
    // SourceFailed: the bytes to be written could not all be had (Reason says why).
    enum class Status { Saved, TargetExists, PastEndOfImage, SourceFailed, HostError };
    Status Outcome = Status::Saved;
    std::string Reason;  // empty when saved

    bool Ok() const { return Outcome == Status::Saved; }
};

enum class ExistingTarget { Replace, Keep };

// A symbolic link at the target path. Replace, for a name that a disk chose:
// the link itself is replaced, its destination never touched. Follow, for a
// path that the user named: the link is resolved, and a regular file at its
// destination is replaced in the destination's own folder, so the link stays;
// a device or pipe there is written into; any other destination (a folder,
// none at all) fails and leaves the link as it is.
enum class LinkAtTarget { Replace, Follow };

// Writes bytes as the file at path, so that a failure loses nothing: a new
// temporary file is created exclusively in the target's folder, written,
// flushed to disk and only then renamed over the target (with Keep, only if
// no file of that name exists). On failure the temporary file is removed and
// an existing target is left as it was. A file that is replaced hands its
// permissions (not set-user-ID, set-group-ID or sticky) to the new file, and
// its owner and group where the process may set them; other hard links to
// it keep the old bytes. An existing target that is no regular file (a
// device) is written in place, since it cannot be replaced. On a POSIX host
// the process's own streams, "/dev/stdout", "/dev/stderr" and "/dev/fd/N",
// are written to their descriptors whatever existing says; Windows names no
// stream by a path.
// The bytes arrive from a feed piece by piece; one that fails fails the save
// as SourceFailed, and nothing is left of it.
SaveResult WriteFileAtomically(const std::string& path, const ByteFeed& bytes,
                               ExistingTarget existing = ExistingTarget::Replace,
                               LinkAtTarget links = LinkAtTarget::Replace);
inline SaveResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                      ExistingTarget existing = ExistingTarget::Replace,
                                      LinkAtTarget links = LinkAtTarget::Replace) {
    return WriteFileAtomically(path, FeedOf(bytes), existing, links);
}

}  // namespace nelkor
