/*
 * Finds a zip archive's end record by searching backwards from the end of the file, checks what it
 * claims about the central directory, and then walks the directory entry by entry. RecognizeZip
 * and ReadZipDirectory both rest on ReadEndRecord, so they give the same reason for a damaged end.
 * The bounds it checks are what later steps lean on: the directory ends at or before its end
 * record, and the member count fits the directory's size. ReadCentralHeader then moves one shared
 * cursor from each entry to the next.
 */
#include "containers/ZipDirectory.h"

#include <algorithm>
#include <array>
#include <optional>

#include "containers/ContainerText.h"
#include "containers/SourceReads.h"
#include "containers/ZipExtra.h"
#include "containers/ZipRecords.h"

namespace nelkor {
namespace {

using namespace zip;

struct EndRecord {
    std::uint64_t Members = 0;
    std::uint64_t DirectoryOffset = 0;
    std::uint64_t DirectorySize = 0;
    // Where the directory must end by: the end record, or the zip64 end
    // record before it.
    std::uint64_t RecordAt = 0;
};

// The end record's position, the last in the file of the best kind: one
// whose comment ends at the file's end and whose directory ends where it
// begins (or a zip64 locator stands before it); else one whose comment
// ends at the file's end; else one whose comment fits inside the file.
std::optional<std::uint64_t> FindEndRecordAt(const ByteSource& file) {
    const std::uint64_t size = file.Size();
    if (size < EndSize) return std::nullopt;
    const auto tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, EndSearchSize));
    const std::uint64_t tailAt = size - tailSize;
    std::vector<std::uint8_t> tail(tailSize);
    if (!ReadExactly(file, tailAt, tail)) return std::nullopt;
    std::optional<std::uint64_t> endingAtTheEnd;
    std::optional<std::uint64_t> fitting;
    // Starts at the last place where a whole record fits and goes down to 0. Going backwards makes
    // the first hit of each kind the last in the file, which is why the fallbacks below are set
    // once and not replaced.
    for (std::size_t at = tailSize - EndSize + 1; at-- > 0;) {
        if (Little32(tail, at) != EndSignature) continue;
        // The two bytes at 20 give the comment's length. A signature that merely occurs inside a
        // comment or in data seldom has a length that leads exactly to the file's end.
        const std::size_t end = at + EndSize + Little16(tail, at + 20);
        if (end > tailSize) continue;
        if (!fitting) fitting = tailAt + at;
        if (end != tailSize) continue;
        // The directory's offset and size are added in 64 bits, so two large values cannot wrap
        // into a match. In a zip64 archive these fields may be saturated and the sum meaningless,
        // so a locator just before the record counts instead.
        const bool directoryBefore =
            std::uint64_t{Little32(tail, at + 16)} + Little32(tail, at + 12) == tailAt + at ||
            (at >= Zip64LocatorSize && Little32(tail, at - Zip64LocatorSize) == Zip64LocatorSignature);
        if (directoryBefore) return tailAt + at;
        if (!endingAtTheEnd) endingAtTheEnd = tailAt + at;
    }
    return endingAtTheEnd ? endingAtTheEnd : fitting;
}

const char* SplitArchive() { return "the zip archive is split into several parts; only a whole archive is read"; }

// Reads the plain end record first, then lets a zip64 record, if a locator points to one, replace
// all its counts and positions, and checks whichever set is left.
Result<EndRecord> ReadEndRecord(const ByteSource& file) {
    const auto at = FindEndRecordAt(file);
    if (!at) return Failure{"no zip end record (PK\\5\\6) within the file's last " + Counted(EndSearchSize, "byte")};
    std::array<std::uint8_t, EndSize> end{};
    if (!ReadExactly(file, *at, end)) return Failure{"the file could not be read at byte " + Grouped(*at)};
    EndRecord record;
    record.RecordAt = *at;
    std::uint32_t disk = Little16(end, 4);
    std::uint32_t directoryDisk = Little16(end, 6);
    std::uint64_t membersHere = Little16(end, 8);
    record.Members = Little16(end, 10);
    record.DirectorySize = Little32(end, 12);
    record.DirectoryOffset = Little32(end, 16);

    std::array<std::uint8_t, Zip64LocatorSize> locator{};
    if (*at >= Zip64LocatorSize && ReadExactly(file, *at - Zip64LocatorSize, locator) &&
        Little32(locator, 0) == Zip64LocatorSignature) {
        const std::uint64_t zip64At = Little64(locator, 8);
        std::array<std::uint8_t, Zip64EndSize> zip64{};
        // The zip64 record must begin no later than its locator; a position past that is refused
        // before the file is read there.
        if (zip64At > *at - Zip64LocatorSize || !ReadExactly(file, zip64At, zip64) ||
            Little32(zip64, 0) != Zip64EndSignature) {
            return Failure{"the zip64 end record is not where its locator says (byte " + Grouped(zip64At) + ")"};
        }
        if (Little32(locator, 16) > 1) return Failure{SplitArchive()};
        disk = Little32(zip64, 16);
        directoryDisk = Little32(zip64, 20);
        membersHere = Little64(zip64, 24);
        record.Members = Little64(zip64, 32);
        record.DirectorySize = Little64(zip64, 40);
        record.DirectoryOffset = Little64(zip64, 48);
        // The directory now has to end before the zip64 record, which stands between it and the
        // plain end record.
        record.RecordAt = zip64At;
    }
    // In a whole archive both disk numbers are 0, and the members on this disk are all the
    // members.
    if (disk != 0 || directoryDisk != 0 || membersHere != record.Members) return Failure{SplitArchive()};
    // The offset is tested first, so that the subtraction cannot wrap. Passing both tests also
    // means that offset + size cannot overflow in ReadZipDirectory.
    if (record.DirectoryOffset > record.RecordAt || record.DirectorySize > record.RecordAt - record.DirectoryOffset) {
        return Failure{"the central directory (" + Counted(record.DirectorySize, "byte") + " from byte " +
                       Grouped(record.DirectoryOffset) + ") runs past its end record at byte " +
                       Grouped(record.RecordAt)};
    }
    // Each entry takes at least its fixed header of 46 bytes, so a directory of 100 bytes can hold
    // 2 members, not 3. This also bounds the memory that ReadZipDirectory reserves by the size of
    // the file.
    if (record.Members > record.DirectorySize / CentralHeaderSize) {
        return Failure{"the end record counts " + Counted(record.Members, "member") +
                       ", more than its central directory of " + Counted(record.DirectorySize, "byte") + " can hold"};
    }
    return record;
}

// Counts from 1 in messages, while the callers' index counts from 0.
std::string Entry(std::uint64_t index) { return "central directory entry " + Grouped(index + 1); }

// Reads one entry and leaves the cursor at the next one's first byte. The cursor must not stand
// past directoryEnd on entry, or the subtraction below would wrap; the two length checks keep that
// true from one entry to the next.
Result<ZipMember> ReadCentralHeader(SourceCursor& cursor, std::uint64_t directoryEnd, std::uint64_t index) {
    const std::uint64_t at = cursor.Position();
    std::array<std::uint8_t, CentralHeaderSize> fixed{};
    if (directoryEnd - at < fixed.size() || !cursor.Take(fixed)) {
        return Failure{Entry(index) + " runs past the end of the central directory"};
    }
    if (Little32(fixed, 0) != CentralHeaderSignature) {
        return Failure{Entry(index) + " is damaged: no PK\\1\\2 at byte " + Grouped(at)};
    }
    ZipMember member;
    member.Flags = Little16(fixed, 8);
    member.NameIsUtf8 = (member.Flags & Utf8NameFlag) != 0;
    member.Method = Little16(fixed, 10);
    member.Crc = Little32(fixed, 16);
    member.CompressedSize = Little32(fixed, 20);
    member.Size = Little32(fixed, 24);
    const std::size_t nameLength = Little16(fixed, 28);
    const std::size_t extraLength = Little16(fixed, 30);
    const std::size_t commentLength = Little16(fixed, 32);
    const std::uint16_t startDisk = Little16(fixed, 34);
    member.LocalHeaderOffset = Little32(fixed, 42);
    // The name, extra field and comment are weighed together before any of them is read. Each
    // length has 16 bits, so their sum cannot overflow.
    if (directoryEnd - cursor.Position() < nameLength + extraLength + commentLength) {
        return Failure{Entry(index) + " runs past the end of the central directory"};
    }
    member.Name.resize(nameLength);
    std::vector<std::uint8_t> extra(extraLength);
    // The order is that of the file: name, extra field, comment. The comment is not kept, but it
    // must be skipped for the next header to be found.
    if (!cursor.Take({reinterpret_cast<std::uint8_t*>(member.Name.data()), nameLength}) || !cursor.Take(extra) ||
        !cursor.Skip(commentLength)) {
        return Failure{"the file could not be read at byte " + Grouped(cursor.Position())};
    }
    Zip64Fields wide{member.Size, member.CompressedSize, member.LocalHeaderOffset, startDisk};
    if (!TakeZip64Fields(extra, wide)) {
        return Failure{Entry(index) + " ('" + member.Name + "') lacks the zip64 sizes it says it has"};
    }
    // Tested only after the zip64 fields are taken, since 0xFFFF in the header means that the real
    // disk number is in the extra field.
    if (wide.StartDisk != 0) return Failure{SplitArchive()};
    member.Size = wide.Size;
    member.CompressedSize = wide.CompressedSize;
    member.LocalHeaderOffset = wide.LocalHeaderOffset;
    return member;
}

}  // namespace

Recognition RecognizeZip(const ByteSource& file) {
    Recognition recognition;
    std::array<std::uint8_t, 4> mark{};
    // A file of fewer than 4 bytes gives 0, which matches none of the signatures.
    const std::uint32_t signature = ReadExactly(file, 0, mark) ? Little32(mark, 0) : 0;
    // Answered before any search for the end record, which a split archive keeps in its last part.
    if (signature == DescriptorSignature) {
        recognition.Score = 1;
        recognition.Reason = "the first part of a zip archive split into several";
        return recognition;
    }
    if (signature != LocalHeaderSignature && signature != EndSignature) {
        recognition.Reason = "not a zip archive: it does not begin with PK\\3\\4";
        return recognition;
    }
    // The score stands even when the end record turns out to be damaged, so the reason can say
    // what is wrong with the archive.
    recognition.Score = 1;
    const auto end = ReadEndRecord(file);
    if (!end) {
        recognition.Reason = "a zip archive, damaged: " + end.Reason();
    } else if (end->Members == 0) {
        recognition.Reason = "an empty zip archive";
    } else {
        recognition.Reason = "a zip archive of " + Counted(end->Members, "member");
    }
    return recognition;
}

Result<std::vector<ZipMember>> ReadZipDirectory(const ByteSource& file) {
    const auto end = ReadEndRecord(file);
    if (!end) return Failure{end.Reason()};
    std::vector<ZipMember> members;
    members.reserve(static_cast<std::size_t>(end->Members));
    SourceCursor cursor(file, end->DirectoryOffset);
    const std::uint64_t directoryEnd = end->DirectoryOffset + end->DirectorySize;
    // The count ends the loop, not the directory's end. One bad entry refuses the whole directory;
    // no partial list is returned.
    for (std::uint64_t index = 0; index < end->Members; ++index) {
        auto member = ReadCentralHeader(cursor, directoryEnd, index);
        if (!member) return Failure{member.Reason()};
        members.push_back(std::move(*member));
    }
    return members;
}

}  // namespace nelkor
