#include "DiskOptions.h"

#include "ExitStatus.h"
#include "Messages.h"
#include "text/MachineCharacters.h"

namespace nelkor::cli {
namespace {

Result<std::vector<int>> SidesToRead(const Disk& disk, std::optional<int> drive, SidesByDefault byDefault) {
    if (drive) {
        const int side = *drive / 2;
        if (side >= disk.SeparateSides()) {
            return Failure{"--drive " + std::to_string(*drive) +
                           " is the second side of a double-sided DFS disk, and this disk has drive 0 only"};
        }
        return std::vector<int>{side};
    }
    std::vector<int> sides{0};
    for (int side = 1; byDefault == SidesByDefault::Every && side < disk.SeparateSides(); ++side) sides.push_back(side);
    return sides;
}

}  // namespace

std::optional<LoadedDisk> LoadDisk(const DiskOptions& options, SidesByDefault sides, std::ostream& err, int& status) {
    Result<Disk> disk = Disk::Open(options.Image, options.SectorLayout);
    if (!disk) {
        Report(err, options.Image, disk.Reason());
        status = ExitFailure;
        return std::nullopt;
    }
    Result<std::vector<int>> toRead = SidesToRead(*disk, options.Drive, sides);
    if (!toRead) {
        Report(err, options.Image, toRead.Reason());
        status = ExitUsage;
        return std::nullopt;
    }
    return LoadedDisk{std::move(*disk), std::move(*toRead)};
}

std::optional<LoadedFile> LoadFile(const DiskOptions& options, std::string_view path, std::string_view directoryRefusal,
                                   std::ostream& err, int& status) {
    std::optional<LoadedDisk> loaded = LoadDisk(options, SidesByDefault::First, err, status);
    if (!loaded) return std::nullopt;
    Result<FoundEntry> found = loaded->Read.Find(WithMachinePounds(path), loaded->Sides.front());
    status = ExitFailure;
    if (!found) {
        Report(err, options.Image, found.Reason());
        return std::nullopt;
    }
    if (IsDirectory(found->Entry)) {
        Report(err, options.Image, found->Path + " " + std::string(directoryRefusal));
        return std::nullopt;
    }
    status = ExitSuccess;
    return LoadedFile{std::move(*loaded), std::move(*found)};
}

int PrintDisk(const DiskOptions& options, SidesByDefault sides, DiskPrinter print, std::ostream& out, std::ostream& err) {
    int status = ExitSuccess;
    const std::optional<LoadedDisk> loaded = LoadDisk(options, sides, err, status);
    if (loaded) print(loaded->Read, loaded->Sides, out);
    return status;
}

}  // namespace nelkor::cli
