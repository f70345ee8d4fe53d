// A file opened for the disks it holds (containers/HeldDisks.h): what each
// one is named, finding the one a path or a name names, and opening it as a
// Disk. The window and every command open their files through this type.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/HeldDisks.h"
#include "model/Disk.h"
#include "model/Result.h"

namespace nelkor {

// A disk opened out of a file: the Disk, with what held it and what its
// recording lacks.
struct OpenedDisk {
    Disk Read;
    std::vector<std::string> Layers;    // what held it, outermost first
    std::vector<std::string> Problems;  // what its recording lacks
    std::optional<Sidecar> Geometry;    // the file beside it that tells its geometry
};

class DiskFile {
public:
    // Opens the file at path, reading it where it is asked for.
    static Result<DiskFile> Open(const std::string& path);
    // The file of these bytes, as if read from a file of that name.
    static Result<DiskFile> Read(SharedBytes bytes, std::string name);

    // What it holds, in order: disk images, and archive members that are none.
    const std::vector<HeldImage>& Items() const { return holdings_.Items; }
    // What the file is, where it holds several: "a zip archive of 3 members".
    const std::vector<std::string>& Layers() const { return holdings_.Layers; }
    // The items that are disk images, by their place in Items().
    const std::vector<std::size_t>& Disks() const { return disks_; }

    // The names by which a path names the item: those of its holders, less
    // each that holds no other disk image (a zip of one disk needs no
    // member's name). None for the file itself.
    std::vector<std::string> NamesOf(std::size_t item) const;

    // The disk image that the names at the head of path name, and what is
    // left of path for the disk: names past the image's stay, for its own
    // drives and volumes (":elite\.dsd:2.$.X" leaves ":2.$.X"). A file of
    // one disk image takes paths that name none. None named, or names that
    // name nothing, give the reason, naming what the file holds.
    struct Taken {
        std::size_t Item = 0;
        std::vector<std::string> MoreNames;  // the names left, for the disk's drive or volume
        std::string Path;                    // what is left of the path, those names before it
    };
    Result<Taken> Take(std::string_view path) const;

    // The item read as a disk: refused when it is no disk image, its bytes
    // cannot be made, or its format is one that is not read.
    Result<OpenedDisk> OpenDisk(std::size_t item, std::optional<Layout> layout = std::nullopt) const;

private:
    explicit DiskFile(FileHoldings holdings);

    FileHoldings holdings_;
    std::vector<std::size_t> disks_;
};

}  // namespace nelkor
