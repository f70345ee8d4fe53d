// The image a command reads, with the options every command takes for it:
// --layout, and --drive or --disk for the disk of a file that holds several
// (a drive of a double-sided image, a volume, a member of an archive, a
// slot of an MMB file). Each step gives the disk or the reason it cannot
// (Result.h); the command reports it, with the exit status the step names.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/DiskFile.h"

namespace nelkor::cli {

struct DiskOptions {
    std::string Image;
    std::optional<Layout> SectorLayout;  // from --layout; else the name's guess
    std::optional<std::string> Drive;    // from --drive: 0 or 2
    std::optional<std::string> Disk;     // from --disk: the names of a disk, as a path writes them (":17", "0B")
};

// Which sides a command covers without --drive.
enum class SidesByDefault { First, Every };

// A disk of the file that a command reads: an item, and the drive or
// volume of it that was named, if one was.
struct DiskChoice {
    std::size_t Item = 0;
    std::optional<std::string> Unit;
};

// The file, or why it cannot be read (exit status 1).
Result<DiskFile> OpenImage(const DiskOptions& options);

// The disk that --drive or --disk names, or with neither, every disk image
// of the file in order (the command decides what more than one means); why
// the name names none (exit status 2).
Result<std::vector<DiskChoice>> ChooseDisks(const DiskFile& file, const DiskOptions& options);

// A disk chosen and opened, and the sides of it to read.
struct LoadedDisk {
    std::vector<std::string> Names;  // how a path names it in its file: none where the file holds it alone
    OpenedDisk Opened;
    std::vector<int> Sides;  // the one named; else side 0, or every side

    const Disk& Read() const { return Opened.Read; }
    // A path on it as it is typed back, its disk's names first.
    std::string Named(std::string_view path) const;
};

// The disk opened, or why not (exit status 1).
Result<OpenedDisk> OpenChoice(const DiskFile& file, const DiskChoice& choice, const DiskOptions& options);

// The sides of the disk the choice reads: the unit named, else side 0 or
// every side; why the unit named is not there (exit status 2).
Result<std::vector<int>> SidesToRead(const Disk& disk, const DiskChoice& choice, const DiskOptions& options,
                                     SidesByDefault byDefault);

// Tells err, one line each, what a person should know of a disk opened out
// of image: what its recording lacks; and, where the command describes the
// disk (list, tree, info), that nothing knew the bytes as a disk image and
// why (an empty file excepted, which reads as an empty catalogue).
enum class Describes { No, Yes };
void WarnAbout(std::ostream& err, const std::string& image, const OpenedDisk& opened, Describes describes);

// The disk of the file that a path on it names, with the rest of the path
// for the disk: the names at its head, else --disk's or --drive's, else the
// file's one disk (exit status 1 when none is named and the file holds
// several, or the names name nothing).
struct PathChoice {
    DiskChoice Choice;
    std::vector<std::string> Names;  // those the file names the disk by
    std::string Path;                // the rest, for Disk::Find
};
Result<PathChoice> ChooseByPath(const DiskFile& file, const DiskOptions& options, std::string_view path);

// The file, the disk a path on it names, and that disk opened: the first
// steps of a command that takes a path (exit status 1 when one fails).
struct OpenedForPath {
    DiskFile File;
    PathChoice Chosen;
    OpenedDisk Opened;
};
Result<OpenedForPath> OpenForPath(const DiskOptions& options, std::string_view path);

// The file that path names on the disk, on the side given, a '£' in it
// standing for the 0x60 that names store: refused, as "PATH " +
// directoryRefusal, when it is a directory (exit status 1).
Result<FoundEntry> FindFile(const LoadedDisk& loaded, std::string_view path, std::string_view directoryRefusal);

// Reports "nelkor-disk: SUBJECT: reason" on err; the status.
int Refuse(std::ostream& err, const std::string& subject, const std::string& reason, int status);

}  // namespace nelkor::cli
