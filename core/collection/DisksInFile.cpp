#include "collection/DisksInFile.h"

#include "containers/FileBytes.h"
#include "text/DiskNames.h"

namespace nelkor {
namespace {

// Files up to this size that are hashed are read whole, once, and their
// disks read from memory; larger ones (hard discs) are read where they are
// asked for and hashed a piece at a time, so that the memory of a scan
// stays small whatever the files.
constexpr std::uint64_t MostHeldWhole = 16 * 1024 * 1024;
constexpr std::size_t HashPiece = 1024 * 1024;

Result<Sha1Digest> HashInPieces(const ByteSource& source) {
    Sha1 sha1;
    std::vector<std::uint8_t> piece(HashPiece);
    for (std::uint64_t at = 0; at < source.Size(); at += piece.size()) {
        const std::span<std::uint8_t> part =
            std::span(piece).first(static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), source.Size() - at)));
        if (source.Read(at, part) != part.size()) return Failure{FileReadShortReason};
        sha1.Add(part);
    }
    return sha1.Finish();
}

// How a path names the disk of item, on the catalogue side of disk.
std::string NameOf(const DiskFile& file, std::size_t item, const Disk& disk, int side) {
    std::vector<std::string> names = file.NamesOf(item);
    if (disk.Units().size() > 1) names.push_back(disk.Units()[static_cast<std::size_t>(side)].Name);
    return DiskNamesText(names);
}

// Calls visit for each disk of the file that opens, in order, and refused
// for each that does not; stops when visit says so.
void EachDisk(const DiskFile& file, std::optional<Layout> layout,
              const std::function<bool(const OpenedDisk& opened, std::size_t item)>& visit,
              const std::function<void(std::size_t item, const std::string& reason)>& refused) {
    for (const std::size_t item : file.Disks()) {
        const Result<OpenedDisk> opened = file.OpenDisk(item, layout);
        if (!opened) {
            refused(item, opened.Reason());
        } else if (!visit(*opened, item)) {
            return;
        }
    }
}

bool AnyRecognised(const DiskFile& file) {
    bool recognised = false;
    EachDisk(
        file, std::nullopt,
        [&](const OpenedDisk& opened, std::size_t) {
            recognised = opened.Read.Recognised();
            return !recognised;
        },
        [](std::size_t, const std::string&) {});
    return recognised;
}

}  // namespace

Result<FileHolding> ForEachDiskIn(const std::string& path, std::optional<Layout> layout, TakeFiles take, HashFile hash,
                                  const std::function<void(const DiskInFile&)>& visit) {
    Result<SharedBytes> bytes = OpenFileBytes(path);
    if (!bytes) return Failure{bytes.Reason()};
    FileHolding holding{false, (*bytes)->Size(), std::nullopt, {}};
    if (hash == HashFile::Yes && holding.Size <= MostHeldWhole) {
        std::vector<std::uint8_t> whole(static_cast<std::size_t>(holding.Size));
        if ((*bytes)->Read(0, whole) != whole.size()) return Failure{FileReadShortReason};
        holding.Hash = Sha1Of(whole);
        *bytes = BytesInMemory(std::move(whole));
    }
    const Result<DiskFile> file = DiskFile::Read(*bytes, path, path);
    if (!file) return Failure{file.Reason()};
    if (take == TakeFiles::HoldingDisks) {
        holding.HoldsDisks = AnyRecognised(*file);
        if (!holding.HoldsDisks) return holding;
    }
    if (hash == HashFile::Yes && !holding.Hash) {
        const Result<Sha1Digest> digest = HashInPieces(**bytes);
        if (!digest) return Failure{digest.Reason()};
        holding.Hash = *digest;
    }
    EachDisk(
        *file, layout,
        [&](const OpenedDisk& opened, std::size_t item) {
            holding.HoldsDisks = holding.HoldsDisks || opened.Read.Recognised();
            const int sides = static_cast<int>(opened.Read.Units().size());
            for (int side = 0; side < sides; ++side) visit({NameOf(*file, item, opened.Read, side), opened, side});
            return true;
        },
        [&](std::size_t item, const std::string& reason) {
            holding.Refused.push_back({DiskNamesText(file->NamesOf(item)), reason});
        });
    return holding;
}

Result<bool> HoldsDisks(const std::string& path) {
    const Result<DiskFile> file = DiskFile::Open(path);
    if (!file) return Failure{file.Reason()};
    return AnyRecognised(*file);
}

}  // namespace nelkor
