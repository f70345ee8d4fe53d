/*
 * Turns one opened disk into a record by walking its catalogue once, hashing each file's bytes and
 * feeding the same facts into a hash of the whole disk. Counts gathered during the walk become
 * sentences among the problems afterwards, so trouble with single entries does not stop the
 * recording. The disk's hash depends on the exact order and form in which values are added;
 * changing either makes new hashes disagree with those of earlier records. The helpers at the end
 * convert paths and digests to and from text.
 */
#include "collection/DiskRecord.h"

#include <array>

#include "model/DiskChecks.h"
#include "text/Crc16.h"

namespace nelkor {
namespace {

// The pieces in which an entry's bytes are read and hashed, so that an
// entry of a hard disc costs no more memory than one of a floppy.
constexpr std::size_t EntryPiece = 1024 * 1024;

// Adds a number to a hash as four bytes, least significant first.
void AddNumber(Sha1& hash, std::uint64_t value) {
    // Only the low 32 bits go in: 0x1900 is added as the bytes 00 19 00 00.
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    hash.Add(bytes);
}

// Adds a text to a hash, ended by a zero byte, which no name holds.
void AddText(Sha1& hash, const std::string& text) {
    hash.Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    hash.Add(std::array<std::uint8_t, 1>{0});
}

// The CRC and hash of the entry's bytes, read a piece at a time; none when
// they run past the end of the image or do not arrive.
void HashContents(const Disk& disk, int side, const CatalogueEntry& entry, EntryRecord& record) {
    if (!disk.Holds(side, entry)) return;
    Sha1 hash;
    std::uint16_t crc = 0;
    // An empty file gets an empty buffer and the loop never runs, so it still receives a CRC of 0
    // and the hash of no bytes, unlike a file that could not be read.
    std::vector<std::uint8_t> piece(std::min<std::size_t>(EntryPiece, entry.Length));
    for (std::uint64_t done = 0; done < entry.Length; done += piece.size()) {
        // The last piece is cut to what remains: 2.5 MiB is read as 1, 1 and 0.5 MiB.
        const std::span<std::uint8_t> part =
            std::span(piece).first(static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), entry.Length - done)));
        // The record is filled in only after the loop, so a read that fails midway leaves both CRC
        // and hash unset, never those of a part.
        if (!disk.ReadEntry(side, entry, done, part)) return;
        hash.Add(part);
        crc = Crc16Xmodem(part, crc);
    }
    record.InfCrc = crc;
    record.Hash = hash.Finish();
}

// The directory an entry lies in: the path of the directories above it; on
// a flat catalogue, whose names are whole paths ("$.LOADER"), the letter
// before the point.
std::string DirectoryOf(const WalkStep& step, bool hasDirectories) {
    if (!hasDirectories) {
        const std::size_t point = step.Entry.Name.find('.');
        return point == std::string::npos ? std::string() : step.Entry.Name.substr(0, point);
    }
    std::string directory;
    for (std::size_t i = 0; i < step.Directories.size(); ++i) {
        if (i > 0) directory += '.';
        directory += step.Directories[i];
    }
    return directory;
}

// The entry's name within its directory, without trailing spaces.
std::string NameOf(const CatalogueEntry& entry, bool hasDirectories) {
    // On a flat catalogue the text after the first point is the name; with real directories the
    // name is taken whole, even if it holds a point.
    const std::size_t point = hasDirectories ? std::string::npos : entry.Name.find('.');
    return PathPart(point == std::string::npos ? entry.Name : entry.Name.substr(point + 1));
}

void AddProblem(std::string& problems, const std::string& sentence) {
    if (!problems.empty()) problems += '\n';
    problems += sentence;
}

}  // namespace

DiskRecord RecordDisk(const DiskInFile& disk) {
    const Disk& read = disk.Read();
    const SideSummary summary = read.Summary(disk.Side);
    DiskRecord record;
    record.Name = disk.Name;
    record.Format = std::string(read.FormatName());
    record.Layout = std::string(LayoutName(read.SectorLayout()));
    record.Title = summary.Title;
    record.BootOption = summary.Space.BootOption;
    record.Sectors = summary.Space.SectorCount;
    record.SectorsFree = summary.Space.SectorsFree;

    // The disk's name in its file, its format and its free sectors stay out of this hash, so they
    // cannot make two copies differ.
    Sha1 diskHash;
    AddText(diskHash, record.Title);
    AddNumber(diskHash, record.BootOption);
    AddNumber(diskHash, record.Sectors);
    std::size_t unread = 0;
    std::size_t loops = 0;
    std::size_t tooDeep = 0;
    read.Walk(disk.Side, [&](const WalkStep& step) {
        EntryRecord entry;
        entry.Path = PathWithinDisk(step.Path());
        entry.Name = NameOf(step.Entry, read.HasDirectories());
        entry.Directory = DirectoryOf(step, read.HasDirectories());
        entry.LoadAddress = step.Entry.LoadAddress;
        entry.ExecAddress = step.Entry.ExecAddress;
        entry.Length = step.Entry.Length;
        entry.Attributes = step.Entry.Attributes;
        entry.StartSector = step.Entry.StartSector;
        entry.IsDirectory = IsDirectory(step.Entry);
        if (entry.IsDirectory) {
            // Directories get no content hash; here they only add to the counts of those the walk
            // flagged as entered before or too deep.
            loops += step.AlreadyEntered ? 1 : 0;
            tooDeep += step.TooDeep ? 1 : 0;
        } else {
            HashContents(read, disk.Side, step.Entry, entry);
            // Counts only files that lie within the image but whose bytes did not arrive; one that
            // runs past the end also lacks a hash but is not counted here.
            if (!entry.Hash && read.Holds(disk.Side, step.Entry)) ++unread;
        }
        // The zero byte after each text keeps neighbours apart, so "AB" then "C" does not hash
        // like "A" then "BC".
        AddText(diskHash, entry.Path);
        AddText(diskHash, entry.Attributes);
        for (const std::uint32_t number : {entry.LoadAddress, entry.ExecAddress, entry.Length, entry.StartSector}) {
            AddNumber(diskHash, number);
        }
        // A file without a hash adds nothing here, though its path and numbers are already in.
        // This must come before the entry is moved into the record.
        if (entry.Hash) diskHash.Add(*entry.Hash);
        record.Entries.push_back(std::move(entry));
    });
    record.Hash = diskHash.Finish();

    // An empty image is not reported as unrecognised.
    if (!read.Recognised() && read.Bytes().Size() > 0) {
        AddProblem(record.Problems, "no format knows it (" + read.HowRecognised().Reason + "); read as " + record.Format);
    }
    for (const std::string& problem : disk.Opened.Problems) AddProblem(record.Problems, problem);
    std::optional<RecordedGeometry> geometry;
    // The geometry stays unset unless a geometry file was opened and the format has a reader for
    // it.
    if (disk.Opened.Geometry && read.Format().Sidecar.Read) geometry = read.Format().Sidecar.Read(*disk.Opened.Geometry->Bytes);
    for (const std::string& trouble : DiskTrouble(read, disk.Side, geometry)) AddProblem(record.Problems, trouble);
    if (loops > 0) AddProblem(record.Problems, std::to_string(loops) + " directory entries point at a directory listed before");
    if (tooDeep > 0) AddProblem(record.Problems, std::to_string(tooDeep) + " directories " + TooDeepReason);
    if (unread > 0) AddProblem(record.Problems, std::to_string(unread) + " file(s) could not be read from the image file");
    return record;
}

std::string PathWithinDisk(const std::string& path) {
    if (!path.starts_with(':')) return path;
    // A path that is only a drive, such as ":2", has no point and gives an empty path.
    const std::size_t point = path.find('.');
    return point == std::string::npos ? std::string() : path.substr(point + 1);
}

std::string PathInFile(const std::string& disk, const std::string& path) {
    return disk.empty() ? path : disk + "." + path;
}

std::string HexDigest(const Sha1Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        // The high half of the byte comes first: 0xA5 becomes "a5".
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0F]);
    }
    return hex;
}

std::optional<Sha1Digest> DigestOfHex(std::string_view hex) {
    // Twenty bytes of two digits each; the exact size also keeps the indexes below within the
    // text. Capital digits are accepted too, and any other character makes the whole result empty.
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
