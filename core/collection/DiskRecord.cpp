#include "collection/DiskRecord.h"

#include <algorithm>
#include <array>
#include <set>

#include "text/Crc16.h"

namespace nelkor {
namespace {

// The sectors a directory of ADFS takes.
constexpr std::uint32_t AdfsDirectorySectors = 5;

std::uint64_t SectorsOf(std::uint64_t length) { return (length + SectorSize - 1) / SectorSize; }

// The sectors in use on a side, as the catalogue tells them: those of the
// catalogue itself (DFS: sectors 0 and 1, and 2 and 3 when the second
// catalogue is read; ADFS: the free-space map and the root), and each
// entry's. Only sectors the image holds count, so that a length gone wild
// costs nothing.
class SectorsInUse {
public:
    SectorsInUse(const Disk& disk, int side) : disk_(disk), side_(side) {}

    void AddRun(std::uint64_t first, std::uint64_t count) {
        for (std::uint64_t sector = first; sector < first + count; ++sector) {
            if (!disk_.Sectors().Holds(side_, sector, SectorSize)) break;
            used_.insert(sector);
        }
    }

    Sha1Digest Hash() const {
        Sha1 hash;
        std::array<std::uint8_t, 4 + SectorSize> block{};
        for (const std::uint64_t sector : used_) {
            for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sector >> (8 * i));
            disk_.Sectors().Read(side_, sector, std::span(block).subspan(4));
            hash.Add(block);
        }
        return hash.Finish();
    }

private:
    const Disk& disk_;
    int side_;
    std::set<std::uint64_t> used_;
};

// A DFS name is its directory's letter, a point and the name within it.
std::string DfsDirectory(const std::string& name) { return name.substr(0, name.find('.')); }
std::string DfsName(const std::string& name) {
    const std::size_t point = name.find('.');
    return point == std::string::npos ? name : name.substr(point + 1);
}

std::string DirectoryOf(const WalkStep& step, bool hasDirectories) {
    if (!hasDirectories) return DfsDirectory(step.Entry.Name);
    std::string directory;
    for (std::size_t i = 0; i < step.Directories.size(); ++i) {
        if (i > 0) directory += '.';
        directory += step.Directories[i];
    }
    return directory;
}

void AddProblem(std::string& problems, const std::string& clause) {
    if (!problems.empty()) problems += '\n';
    problems += clause;
}

}  // namespace

DiskRecord RecordDisk(const DiskInFile& disk) {
    const Disk& read = disk.Read;
    const SideSummary summary = read.Summary(disk.Side);
    DiskRecord record;
    record.Name = disk.Name;
    record.Format = std::string(read.FormatName());
    record.Layout = std::string(LayoutName(read.SectorLayout()));
    record.Title = summary.Title;
    record.BootOption = summary.Space.BootOption;
    record.Sectors = summary.Space.SectorCount;
    record.SectorsFree = summary.Space.SectorsFree;

    SectorsInUse used(read, disk.Side);
    used.AddRun(0, 2);
    if (read.HasDirectories()) used.AddRun(read.RootSector(), AdfsDirectorySectors);
    std::size_t catalogueEntries = 0;
    std::size_t pastEnd = 0;
    std::size_t loops = 0;
    std::size_t tooDeep = 0;
    read.Walk(disk.Side, [&](const WalkStep& step) {
        if (step.Depth == 0) ++catalogueEntries;
        EntryRecord entry;
        entry.Path = PathWithinDisk(step.Path());
        entry.Name = PathPart(read.HasDirectories() ? step.Entry.Name : DfsName(step.Entry.Name));
        entry.Directory = DirectoryOf(step, read.HasDirectories());
        entry.LoadAddress = step.Entry.LoadAddress;
        entry.ExecAddress = step.Entry.ExecAddress;
        entry.Length = step.Entry.Length;
        entry.Attributes = step.Entry.Attributes;
        entry.StartSector = step.Entry.StartSector;
        entry.IsDirectory = IsDirectory(step.Entry);
        used.AddRun(entry.StartSector, entry.IsDirectory ? AdfsDirectorySectors : SectorsOf(entry.Length));
        if (entry.IsDirectory) {
            loops += step.AlreadyEntered ? 1 : 0;
            tooDeep += step.TooDeep ? 1 : 0;
        } else if (const Result<std::vector<std::uint8_t>> data = read.EntryData(disk.Side, step.Entry)) {
            entry.InfCrc = Crc16Xmodem(*data);
            entry.Hash = Sha1Of(*data);
        } else {
            ++pastEnd;
        }
        record.Entries.push_back(std::move(entry));
    });
    // A DFS side of more than 31 files has read its second catalogue.
    if (!read.HasDirectories() && catalogueEntries > 31) used.AddRun(2, 2);
    record.Hash = used.Hash();

    if (pastEnd > 0) AddProblem(record.Problems, std::to_string(pastEnd) + " file(s) run past the end of the image");
    if (loops > 0) AddProblem(record.Problems, std::to_string(loops) + " directory entries point at a directory listed before");
    if (tooDeep > 0) AddProblem(record.Problems, std::to_string(tooDeep) + " directories " + TooDeepReason);
    if (summary.Space.SectorsFree < 0) AddProblem(record.Problems, "more sectors in use than the disk records");
    return record;
}

std::string PathWithinDisk(const std::string& path) {
    if (!path.starts_with(':')) return path;
    const std::size_t point = path.find('.');
    return point == std::string::npos ? std::string() : path.substr(point + 1);
}

std::string HexDigest(const Sha1Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0F]);
    }
    return hex;
}

std::optional<Sha1Digest> DigestOfHex(std::string_view hex) {
    if (hex.size() != 40) return std::nullopt;
    const auto value = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    Sha1Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = value(hex[2 * i]);
        const int low = value(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        digest[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return digest;
}

}  // namespace nelkor
