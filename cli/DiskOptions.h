// The image a command reads, with the options every command takes for it:
// --layout, and --drive for the sides of a double-sided DFS disk.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/Disk.h"

namespace nelkor::cli {

struct DiskOptions {
    std::string Image;
    std::optional<Layout> SectorLayout;  // from --layout; else the name's guess
    std::optional<int> Drive;            // from --drive: 0 or 2
};

// Which sides a command covers without --drive.
enum class SidesByDefault { First, Every };

struct LoadedDisk {
    Disk Read;
    std::vector<int> Sides;  // the one --drive names; else side 0, or every side
};

// Opens the image and settles its sides. On failure reports
// "nelkor-disk: IMAGE: reason" on err, gives nothing, and sets status to
// the exit status: 1 for an image that cannot be read, 2 for a --drive that
// the disk has not.
std::optional<LoadedDisk> LoadDisk(const DiskOptions& options, SidesByDefault sides, std::ostream& err, int& status);

// The disk, and the file that a path names on it.
struct LoadedFile {
    LoadedDisk Disk;
    FoundEntry Found;
};

// Loads the disk as LoadDisk does (side 0 unless --drive names one) and
// finds path there, a '£' in it standing for the 0x60 that names store; a directory is refused as "PATH " + directoryRefusal.
// On failure reports it as LoadDisk does, gives nothing and sets status;
// a path that names no file is status 1.
std::optional<LoadedFile> LoadFile(const DiskOptions& options, std::string_view path, std::string_view directoryRefusal,
                                   std::ostream& err, int& status);

// Prints what a command shows of a disk's sides.
using DiskPrinter = void (*)(const Disk& disk, const std::vector<int>& sides, std::ostream& out);

// Loads the disk and prints it with print: the exit status.
int PrintDisk(const DiskOptions& options, SidesByDefault sides, DiskPrinter print, std::ostream& out, std::ostream& err);

}  // namespace nelkor::cli
