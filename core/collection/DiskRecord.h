// What the index keeps of one disk and of each of its entries, read from the
// disk: the facts a person asks about, the hashes that tell copies apart,
// and what did not add up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "collection/DisksInFile.h"
#include "host/Sha1.h"

namespace nelkor {

struct EntryRecord {
    std::string Path;       // within its disk, as extract takes it on the disk: "$.Games.Elite", "$.LOADER"
    std::string Name;       // the last part of the path, without trailing spaces: "Elite", "LOADER"
    std::string Directory;  // the path of the directory it lies in ("$.Games"); on a flat catalogue its letter, "$"
    std::uint32_t LoadAddress = 0;
    std::uint32_t ExecAddress = 0;
    std::uint32_t Length = 0;
    std::string Attributes;
    std::uint32_t StartSector = 0;
    bool IsDirectory = false;
    // Of the entry's bytes; none for a directory, or for a file whose data
    // runs past the end of the image or cannot be read.
    std::optional<std::uint16_t> InfCrc;
    std::optional<Sha1Digest> Hash;

    bool operator==(const EntryRecord&) const = default;
};

struct DiskRecord {
    std::string Name;  // within its file, as DiskInFile names it
    std::string Format;
    std::string Layout;
    std::string Title;
    std::uint32_t BootOption = 0;
    std::uint32_t Sectors = 0;  // as the disk records it
    std::int64_t SectorsFree = 0;
    // What did not add up, one sentence a line; empty when all did.
    std::string Problems;
    // Of the disk as its catalogue has it, whatever file holds it: its
    // title, boot option and size, and each entry in the order of the walk
    // with its path, details, start sector and contents. Copies of a disk in
    // an .ssd, a side of a .dsd, an MMB slot or a zip member hash alike.
    Sha1Digest Hash{};
    std::vector<EntryRecord> Entries;  // in the order of the walk
};

// Walks the disk and reads every file's bytes.
DiskRecord RecordDisk(const DiskInFile& disk);

// An entry's path within its disk: without the drive or volume that a
// catalogue of a disk of several begins it with (":2.$.LOADER" is "$.LOADER").
std::string PathWithinDisk(const std::string& path);

// An entry's path as extract takes it from the file: the disk's name, a
// point and its path within the disk (":17.$.ELITE"); the path alone for
// the one disk of a file.
std::string PathInFile(const std::string& disk, const std::string& path);

// A digest as 40 lower-case hexadecimal digits, and back.
std::string HexDigest(const Sha1Digest& digest);
std::optional<Sha1Digest> DigestOfHex(std::string_view hex);

}  // namespace nelkor
