/*
 * Inflates gzip data into one block of bytes, and tells by a brief look whether a file is gzip at
 * all. InflateGzip walks the members front to back: ReadMemberHeader finds where the deflate data
 * begins, InflateRaw appends to a shared vector and tells how much input it used, and that locates
 * the trailer and then the next member. A member must match its CRC-32 and length before the next
 * is begun, and a failure gives up everything inflated so far. RecognizeGzip inflates nothing, so
 * the size it reports is only what the file claims.
 */
#include "containers/Gzip.h"

#include <algorithm>
#include <array>
#include <vector>

#include "containers/ContainerLimits.h"
#include "containers/ContainerText.h"
#include "containers/Inflate.h"
#include "containers/SourceReads.h"

namespace nelkor {
namespace {

constexpr std::uint8_t Magic1 = 0x1F;
constexpr std::uint8_t Magic2 = 0x8B;
constexpr std::uint8_t MethodDeflate = 8;
constexpr std::size_t FixedHeaderSize = 10;
constexpr std::size_t TrailerSize = 8;
// An empty deflate block with fixed codes takes 10 bits, so 2 bytes, which makes 20 bytes in all.
// In a shorter file the last four bytes cannot be a member's ISIZE.
constexpr std::uint64_t SmallestMember = FixedHeaderSize + 2 + TrailerSize;

// FLG bits.
constexpr std::uint8_t HeaderCrcFlag = 0x02;
constexpr std::uint8_t ExtraFlag = 0x04;
constexpr std::uint8_t NameFlag = 0x08;
constexpr std::uint8_t CommentFlag = 0x10;
constexpr std::uint8_t ReservedFlags = 0xE0;

// Longer stored names are cut to this.
constexpr std::size_t LongestStoredName = 1024;

bool HasMagic(const ByteSource& file, std::uint64_t at) {
    std::array<std::uint8_t, 2> magic{};
    return ReadExactly(file, at, magic) && magic[0] == Magic1 && magic[1] == Magic2;
}

std::string Member(std::uint64_t number) { return "gzip member " + Grouped(number); }

std::string CutShortInside(std::uint64_t number, const char* part) {
    return Member(number) + " is cut short inside its " + part;
}

// Reads a zero-ended field; keeps its first LongestStoredName bytes in kept.
bool SkipZeroEnded(SourceCursor& cursor, std::string* kept) {
    for (std::uint8_t byte = 0;;) {
        // The bytes ran out before the closing zero.
        if (!cursor.TakeByte(byte)) return false;
        if (byte == 0) return true;
        // Bytes past the limit are still read, so that the cursor ends just after the zero, where
        // the next field begins.
        if (kept != nullptr && kept->size() < LongestStoredName) *kept += static_cast<char>(byte);
    }
}

struct MemberHeader {
    std::uint64_t DataAt = 0;
    std::string Name;
};

// at is the member's first byte, and number, counted from 1, serves the messages only. On success
// DataAt is the offset in the file of the first deflate byte.
Result<MemberHeader> ReadMemberHeader(const ByteSource& file, std::uint64_t at, std::uint64_t number) {
    SourceCursor cursor(file, at);
    std::array<std::uint8_t, FixedHeaderSize> fixed{};
    if (!cursor.Take(fixed)) return Failure{CutShortInside(number, "header")};
    if (fixed[0] != Magic1 || fixed[1] != Magic2) return Failure{Member(number) + " does not begin with 1F 8B"};
    if (fixed[2] != MethodDeflate) {
        return Failure{Member(number) + " is compressed with method " + Grouped(fixed[2]) + ", not deflate (8)"};
    }
    const std::uint8_t flags = fixed[3];
    // A reserved bit could stand for a field of unknown length, which would put DataAt in the
    // wrong place. Bit 0x01 is let through, since it adds no field.
    if ((flags & ReservedFlags) != 0) {
        return Failure{Member(number) + " sets reserved header flags (" + HexByte(flags & ReservedFlags) + ")"};
    }
    MemberHeader header;
    // The optional fields have no offsets of their own: each begins where the one before it ends,
    // so this order is fixed and even an unwanted field must be passed over.
    if ((flags & ExtraFlag) != 0) {
        std::array<std::uint8_t, 2> length{};
        if (!cursor.Take(length) || !cursor.Skip(Little16(length, 0))) return Failure{CutShortInside(number, "header")};
    }
    if ((flags & NameFlag) != 0 && !SkipZeroEnded(cursor, &header.Name)) {
        return Failure{CutShortInside(number, "header")};
    }
    if ((flags & CommentFlag) != 0 && !SkipZeroEnded(cursor, nullptr)) return Failure{CutShortInside(number, "header")};
    if ((flags & HeaderCrcFlag) != 0) {
        // The header CRC covers the member from its first byte up to the CRC itself, so it is
        // worked out before the cursor takes the stored value. That value is the low 16 bits of a
        // CRC-32.
        const RunCrc crc = Crc32OfRun(file, at, cursor.Position() - at);
        std::array<std::uint8_t, 2> stored{};
        if (!crc.Held || !cursor.Take(stored)) return Failure{CutShortInside(number, "header")};
        if (Little16(stored, 0) != (crc.Crc & 0xFFFF)) {
            return Failure{"the header CRC of " + Member(number) + " does not match its header"};
        }
    }
    header.DataAt = cursor.Position();
    return header;
}

std::string PastLargestDisk() {
    return "the gzip data inflates to more than " + Counted(LargestDiskSize, "byte") +
           " (512 MiB, the largest disk the machine can address); the rest was not inflated";
}

}  // namespace

Recognition RecognizeGzip(const ByteSource& file) {
    Recognition recognition;
    std::array<std::uint8_t, 3> magic{};
    if (!ReadExactly(file, 0, magic) || magic[0] != Magic1 || magic[1] != Magic2 || magic[2] != MethodDeflate) {
        recognition.Reason = "not gzip data: it does not begin with 1F 8B 08";
        return recognition;
    }
    // Set before the length is looked at, so that gzip data cut short is still recognised and its
    // reason can say so.
    recognition.Score = 1;
    std::array<std::uint8_t, 4> isize{};
    // The size is tested first, as the unsigned subtraction would wrap in a file of fewer than
    // four bytes.
    if (file.Size() < SmallestMember || !ReadExactly(file, file.Size() - isize.size(), isize)) {
        recognition.Reason = "gzip data, cut short (" + Counted(file.Size(), "byte") + ")";
    } else {
        recognition.Reason = "gzip data holding " + Counted(Little32(isize, 0), "byte");
    }
    return recognition;
}

Result<GzipContents> InflateGzip(const ByteSource& file) {
    GzipContents contents;
    std::vector<std::uint8_t> bytes;
    {
        // The last ISIZE is the whole size of a file of one member: room for
        // it, bounded by what the file could inflate to at all.
        std::array<std::uint8_t, 4> isize{};
        if (file.Size() >= SmallestMember && ReadExactly(file, file.Size() - isize.size(), isize)) {
            bytes.reserve(static_cast<std::size_t>(
                std::min({std::uint64_t{Little32(isize, 0)}, MostInflatedFrom(file.Size()), LargestDiskSize}) + 1));
        }
    }
    std::uint64_t at = 0;
    // The body runs at least once, so an empty file is refused as a header cut short and does not
    // pass as gzip data with no members.
    do {
        const std::uint64_t number = contents.Members + 1;
        // Only asked after a finished member, to tell stray bytes from a bad header. The first
        // member goes straight to ReadMemberHeader, which gives a more exact reason.
        if (contents.Members > 0 && !HasMagic(file, at)) {
            return Failure{Member(contents.Members) + " is followed by " + Counted(file.Size() - at, "byte") +
                           " that are not a gzip member"};
        }
        auto header = ReadMemberHeader(file, at, number);
        if (!header) return Failure{header.Reason()};
        if (contents.Members == 0) contents.StoredName = header->Name;
        // Earlier members' bytes are already in the vector; the CRC and length below concern only
        // what is added from here.
        const std::size_t memberStart = bytes.size();
        // The header does not give the length of the deflate data, so everything up to the end of
        // the file is offered and Consumed tells where the data really ended.
        const InflateOutcome inflated =
            InflateRaw(file, header->DataAt, file.Size() - header->DataAt, LargestDiskSize, bytes);
        switch (inflated.End) {
        case InflateEnd::Finished:
            break;
        case InflateEnd::PastLimit:
            return Failure{PastLargestDisk()};
        case InflateEnd::InputEnded:
            return Failure{Member(number) + " is cut short: the file ends inside its deflate data"};
        case InflateEnd::Damaged:
            return Failure{Member(number) + " is damaged: " + inflated.Detail};
        case InflateEnd::Unreadable:
            return Failure{"the file could not be read at byte " + Grouped(inflated.UnreadAt)};
        }
        std::array<std::uint8_t, TrailerSize> trailer{};
        // With a bare 10-byte header and 100 bytes consumed, the first trailer is at 110 and the
        // next member at 118.
        const std::uint64_t trailerAt = header->DataAt + inflated.Consumed;
        if (!ReadExactly(file, trailerAt, trailer)) {
            return Failure{Member(number) + " is cut short: the file ends before its CRC and length"};
        }
        // Formed after inflating, since growing the vector can move its bytes.
        const std::span<const std::uint8_t> inflatedMember(bytes.data() + memberStart, bytes.size() - memberStart);
        const std::uint32_t crc = Crc32Of(inflatedMember);
        if (Little32(trailer, 0) != crc) {
            return Failure{"the CRC-32 of " + Member(number) + " does not match its data (it records " +
                           Hex32(Little32(trailer, 0)) + ", its data has " + Hex32(crc) + ")"};
        }
        const auto length = static_cast<std::uint32_t>(inflatedMember.size());
        if (Little32(trailer, 4) != length) {
            return Failure{"the length of " + Member(number) + " does not match its data (it records " +
                           Counted(Little32(trailer, 4), "byte") + ", its data is " +
                           Counted(inflatedMember.size(), "byte") + ")"};
        }
        // Raised only when the member has passed its checks, so at the top of the loop it is the
        // number of the last finished member.
        contents.Members = number;
        at = trailerAt + TrailerSize;
    } while (at < file.Size());
    // Room reserved for a size the data only claimed goes back.
    if (bytes.capacity() - bytes.size() > bytes.size() / 4) bytes.shrink_to_fit();
    contents.Bytes = BytesInMemory(std::move(bytes));
    return contents;
}

}  // namespace nelkor
