// The host's file service for saving one file: one implementation per host.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/ByteFeed.h"
#include "model/Result.h"

namespace nelkor {

enum class ExistingTarget { Replace, Keep };

// A symbolic link at the target path. Replace, for a name that a disk chose:
// the link itself is replaced, its destination never touched. Follow, for a
// path that the user named: the link is resolved, and a regular file at its
// destination is replaced in the destination's own folder, so the link stays;
// a device or pipe there is written into; any other destination (a folder,
// none at all) fails and leaves the link as it is.
enum class LinkAtTarget { Replace, Follow };

// Why a read-only file (one whose owner may not write it; on Windows, one
// marked read-only) is not replaced, whatever the caller allows; its error
// number is EACCES.
constexpr std::string_view ReadOnlyTargetReason = "File is read-only";

// Writes bytes as the file at path, so that a failure loses nothing: the
// file is written into its folder as a batch of one (HostFolder.h), flushed
// to disk and only then put in place (with Keep, only if no file of that
// name exists). On failure an existing target is left as it was, and no
// temporary file stays. A file that is replaced hands its permissions (not
// set-user-ID, set-group-ID or sticky) to the new file, and its owner and
// group where the process may set them; other hard links to it keep the old
// bytes; a read-only file is refused. An existing target that is no regular
// file (a device) is written in place, since it cannot be replaced. On a
// POSIX host the process's own streams, "/dev/stdout", "/dev/stderr" and
// "/dev/fd/N", are written to their descriptors whatever existing says;
// Windows names no stream by a path. A target that exists and may not be
// replaced fails with EEXIST. The bytes arrive from a feed piece by piece,
// so that a large file is never held whole; a feed that fails fails the
// save with its reason and no error number, and leaves nothing of it.
Result<void> WriteFileAtomically(const std::string& path, const ByteFeed& bytes,
                                 ExistingTarget existing = ExistingTarget::Replace,
                                 LinkAtTarget links = LinkAtTarget::Replace);
inline Result<void> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                        ExistingTarget existing = ExistingTarget::Replace,
                                        LinkAtTarget links = LinkAtTarget::Replace) {
    return WriteFileAtomically(path, FeedOf(bytes), existing, links);
}

}  // namespace nelkor
