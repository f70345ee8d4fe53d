/*
 * Reads one member's data out of a zip archive and hands it over only when the local header, the
 * central directory and the data itself agree. ReadZipMember first turns away what cannot be read,
 * then CheckLocalHeader finds where the data begins, and ReadStored or ReadDeflated checks its
 * length and CRC-32. The ZipMember from the central directory is the yardstick throughout; the
 * local header and the data descriptor are only compared with it. Every refusal carries a reason
 * that names the member or the byte where reading failed.
 */
#include "containers/ZipMember.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "containers/ContainerLimits.h"
#include "containers/ContainerText.h"
#include "containers/Inflate.h"
#include "containers/SourceReads.h"
#include "containers/ZipExtra.h"
#include "containers/ZipRecords.h"
#include "text/ShownText.h"

namespace nelkor {
namespace {

using namespace zip;

constexpr std::uint16_t MethodStored = 0;
constexpr std::uint16_t MethodDeflated = 8;
constexpr std::uint16_t MethodAesEncrypted = 99;
constexpr std::uint16_t EncryptedFlag = 0x0001;

struct MethodName {
    std::uint16_t Method;
    const char* Name;
};

constexpr std::array MethodNames{
    MethodName{0, "stored"},         MethodName{1, "shrinking"},     MethodName{2, "reducing"},
    MethodName{3, "reducing"},       MethodName{4, "reducing"},      MethodName{5, "reducing"},
    MethodName{6, "imploding"},      MethodName{8, "deflate"},       MethodName{9, "deflate64"},
    MethodName{10, "old imploding"}, MethodName{12, "bzip2"},        MethodName{14, "LZMA"},
    MethodName{16, "CMPSC"},         MethodName{18, "TERSE"},        MethodName{19, "LZ77"},
    MethodName{20, "zstd"},          MethodName{93, "zstd"},         MethodName{94, "MP3"},
    MethodName{95, "xz"},            MethodName{96, "JPEG"},         MethodName{97, "WavPack"},
    MethodName{98, "PPMd"},          MethodName{99, "AES encryption"},
};

// How a member is named in a reason: quoted, its control characters shown as '?'.
std::string Named(const ZipMember& member) { return "'" + ShownText(member.Name) + "'"; }

// What the local header (or the data descriptor after the data) says of
// the member's CRC and sizes.
struct LocalClaims {
    std::uint32_t Crc = 0;
    std::uint64_t CompressedSize = 0;
    std::uint64_t Size = 0;
    // Names the source of the claims in Disagreement's message; ReadDescriptor changes it to its
    // own.
    const char* Where = "local header";
};

// Gives the first difference found, sizes before the CRC, or nothing when all three values match.
std::optional<std::string> Disagreement(const ZipMember& member, const LocalClaims& local) {
    const std::string start = Named(member) + ": its " + local.Where + " gives ";
    if (local.Size != member.Size) {
        return start + Counted(local.Size, "byte") + ", the central directory " + Counted(member.Size, "byte");
    }
    if (local.CompressedSize != member.CompressedSize) {
        return start + Counted(local.CompressedSize, "compressed byte") + ", the central directory " +
               Counted(member.CompressedSize, "compressed byte");
    }
    if (local.Crc != member.Crc) {
        return start + "the CRC-32 " + Hex32(local.Crc) + ", the central directory " + Hex32(member.Crc);
    }
    return std::nullopt;
}

// The descriptor after the data: an optional PK\7\8, the CRC-32, then the
// two sizes, of 8 bytes each with a zip64 local header, else of 4.
Result<LocalClaims> ReadDescriptor(const ByteSource& file, const ZipMember& member, std::uint64_t at, bool zip64) {
    const std::size_t width = zip64 ? 8 : 4;
    std::array<std::uint8_t, 4 + 4 + 8 + 8> bytes{};
    const std::size_t length = 4 + 4 + 2 * width;
    // Reads as much of the longest form as the file holds, because whether the signature is there
    // is known only after reading. The longest form is 16 bytes, or 24 with zip64.
    const std::uint64_t held = at < file.Size() ? std::min<std::uint64_t>(file.Size() - at, length) : 0;
    if (!ReadExactly(file, at, std::span(bytes).first(static_cast<std::size_t>(held)))) {
        return Failure{"the file could not be read at byte " + Grouped(at)};
    }
    const std::size_t skip = held >= 4 && Little32(bytes, 0) == DescriptorSignature ? 4 : 0;
    // With 14 bytes held and 4-byte sizes, a descriptor without the signature needs 12 and passes;
    // one with it needs 16 and is refused.
    if (held < skip + 4 + 2 * width) return Failure{Named(member) + ": the file ends inside its data descriptor"};
    LocalClaims claims;
    claims.Where = "data descriptor";
    claims.Crc = Little32(bytes, skip);
    claims.CompressedSize = zip64 ? Little64(bytes, skip + 4) : Little32(bytes, skip + 4);
    claims.Size = zip64 ? Little64(bytes, skip + 4 + width) : Little32(bytes, skip + 4 + width);
    return claims;
}

// Where the member's data begins, once its local header agrees with the
// central directory and the data lies inside the file.
Result<std::uint64_t> CheckLocalHeader(const ByteSource& file, const ZipMember& member) {
    // The checks run in an order that matters: the data's place must be known and inside the file
    // before the descriptor behind it can be read.
    const std::uint64_t at = member.LocalHeaderOffset;
    std::array<std::uint8_t, LocalHeaderSize> fixed{};
    if (!ReadExactly(file, at, fixed) || Little32(fixed, 0) != LocalHeaderSignature) {
        return Failure{Named(member) + ": no local header at byte " + Grouped(at) +
                       ", where the central directory says it begins"};
    }
    const std::uint16_t flags = Little16(fixed, 6);
    // ReadZipMember has looked only at the central directory's flags; the local header has its own
    // and may differ.
    if ((flags & EncryptedFlag) != 0) return Failure{Named(member) + " is encrypted (so its local header says), which is not read"};
    if (Little16(fixed, 8) != member.Method) {
        return Failure{Named(member) + ": its local header gives method " + Grouped(Little16(fixed, 8)) +
                       ", the central directory method " + Grouped(member.Method)};
    }
    const std::size_t nameLength = Little16(fixed, 26);
    // The lengths come from the local header, not from the central directory, whose extra field
    // may have another length. Name and extra field are read in one go and split at nameLength.
    std::vector<std::uint8_t> nameAndExtra(nameLength + Little16(fixed, 28));
    if (!ReadExactly(file, at + fixed.size(), nameAndExtra)) {
        return Failure{Named(member) + ": the file ends inside its local header"};
    }
    const std::span<const std::uint8_t> name = std::span(nameAndExtra).first(nameLength);
    // The names are compared byte for byte, in whatever code page they are stored. The cast is
    // needed where char is signed: a byte of 0x80 or more would otherwise never be equal.
    if (!std::equal(name.begin(), name.end(), member.Name.begin(), member.Name.end(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); })) {
        return Failure{Named(member) + ": its local header gives it another name"};
    }
    // For a header at byte 0 with an 8-byte name and no extra field, the data begins at 30 + 8 =
    // 38.
    const std::uint64_t dataAt = at + fixed.size() + nameAndExtra.size();
    if (dataAt > file.Size() || member.CompressedSize > file.Size() - dataAt) {
        return Failure{Named(member) + ": its " + Counted(member.CompressedSize, "compressed byte") + " from byte " +
                       Grouped(dataAt) + " run past the end of the file (" + Counted(file.Size(), "byte") + ")"};
    }
    // A local header has no offset or disk number. The zeros are not saturated, so TakeZip64Fields
    // looks for the two sizes alone.
    Zip64Fields wide{Little32(fixed, 22), Little32(fixed, 18), 0, 0};
    // Must be worked out before TakeZip64Fields, which overwrites the saturated values that tell a
    // zip64 header.
    const bool zip64 = wide.Size == Saturated32 || wide.CompressedSize == Saturated32;
    if (!TakeZip64Fields(std::span(nameAndExtra).subspan(nameLength), wide)) {
        return Failure{Named(member) + ": its local header lacks the zip64 sizes it says it has"};
    }
    LocalClaims claims{Little32(fixed, 14), wide.CompressedSize, wide.Size};
    // With this flag the header's own CRC and sizes may be 0, as they were not known when it was
    // written, so the descriptor's replace them. Its place is found with the central directory's
    // compressed size for the same reason.
    if ((flags & DescriptorFlag) != 0) {
        auto descriptor = ReadDescriptor(file, member, dataAt + member.CompressedSize, zip64);
        if (!descriptor) return Failure{descriptor.Reason()};
        claims = *descriptor;
    }
    if (auto disagreement = Disagreement(member, claims)) return Failure{*disagreement};
    return dataAt;
}

// Data that is only stored has one length, so the two sizes must be equal before either is used.
// CheckLocalHeader has already made sure that the run lies inside the file.
Result<SharedBytes> ReadStored(const SharedBytes& file, const ZipMember& member, std::uint64_t dataAt) {
    if (member.CompressedSize != member.Size) {
        return Failure{Named(member) + " is stored, yet its entry gives " +
                       Counted(member.CompressedSize, "byte") + " stored and " + Counted(member.Size, "byte") +
                       " in all"};
    }
    // The CRC is worked out chunk by chunk, so a large stored member is never held whole in memory
    // here.
    const RunCrc crc = Crc32OfRun(*file, dataAt, member.Size);
    if (!crc.Held) return Failure{"the file could not be read at byte " + Grouped(crc.UnreadAt)};
    if (crc.Crc != member.Crc) {
        return Failure{Named(member) + ": the CRC-32 of its data is " + Hex32(crc.Crc) + ", its entry records " +
                       Hex32(member.Crc)};
    }
    return BytesWithin(file, dataAt, member.Size);
}

// Inflates into memory with the entry's size as the limit. The result must use up exactly the
// compressed bytes, come to exactly the size given and match the CRC.
Result<SharedBytes> ReadDeflated(const ByteSource& file, const ZipMember& member, std::uint64_t dataAt) {
    std::vector<std::uint8_t> bytes;
    // The entry's size is only a claim. Taking the smaller of it and what the compressed bytes
    // could yield keeps a small member from reserving a huge buffer.
    bytes.reserve(static_cast<std::size_t>(std::min(member.Size, MostInflatedFrom(member.CompressedSize)) + 1));
    const InflateOutcome inflated = InflateRaw(file, dataAt, member.CompressedSize, member.Size, bytes);
    // Only Finished goes on to the checks below; the other outcomes listed return a reason.
    switch (inflated.End) {
    case InflateEnd::Finished:
        break;
    case InflateEnd::PastLimit:
        return Failure{Named(member) + " inflates to more than the " + Counted(member.Size, "byte") +
                       " its entry gives"};
    case InflateEnd::InputEnded:
        return Failure{Named(member) + ": its deflate data goes on past its " +
                       Counted(member.CompressedSize, "compressed byte")};
    case InflateEnd::Damaged:
        return Failure{Named(member) + " is damaged: " + inflated.Detail};
    case InflateEnd::Unreadable:
        return Failure{"the file could not be read at byte " + Grouped(inflated.UnreadAt)};
    }
    // The stream's own end mark came before the compressed bytes ran out, so the entry's
    // compressed size does not fit its data.
    if (inflated.Consumed < member.CompressedSize) {
        return Failure{Named(member) + ": its deflate data ends after " + Grouped(inflated.Consumed) + " of its " +
                       Counted(member.CompressedSize, "compressed byte")};
    }
    // Too many bytes were caught as PastLimit; this catches too few, such as 900 where the entry
    // gives 1,000.
    if (bytes.size() < member.Size) {
        return Failure{Named(member) + " inflates to " + Counted(bytes.size(), "byte") + ", fewer than the " +
                       Grouped(member.Size) + " its entry gives"};
    }
    const std::uint32_t crc = Crc32Of(bytes);
    if (crc != member.Crc) {
        return Failure{Named(member) + ": the CRC-32 of its data is " + Hex32(crc) + ", its entry records " +
                       Hex32(member.Crc)};
    }
    return BytesInMemory(std::move(bytes));
}

}  // namespace

// Serves the reason for a refused method. A number not in the table, such as 7, gives the general
// phrase.
std::string ZipMethodName(std::uint16_t method) {
    for (const MethodName& known : MethodNames) {
        if (known.Method == method) return known.Name;
    }
    return "an unknown method";
}

Result<SharedBytes> ReadZipMember(const SharedBytes& file, const ZipMember& member) {
    // Stands before the method check, so that method 99 is reported as encryption and not as a
    // compression that is not read.
    if (member.Encrypted() || member.Method == MethodAesEncrypted) {
        return Failure{Named(member) + " is encrypted, which is not read"};
    }
    if (member.Method != MethodStored && member.Method != MethodDeflated) {
        return Failure{Named(member) + " is compressed with " + ZipMethodName(member.Method) + " (method " +
                       Grouped(member.Method) + "), which is not read"};
    }
    // Applies to deflated members alone, as they are built in memory. A stored one cannot be
    // larger than the file it lies in.
    if (member.Method == MethodDeflated && member.Size > LargestDiskSize) {
        return Failure{Named(member) + " would inflate to " + Counted(member.Size, "byte") + ", more than " +
                       Grouped(LargestDiskSize) + " (512 MiB, the largest disk the machine can address); not inflated"};
    }
    const auto dataAt = CheckLocalHeader(*file, member);
    if (!dataAt) return Failure{dataAt.Reason()};
    // ReadStored needs the shared file itself, since its result is a run within that file;
    // ReadDeflated only reads from it and returns bytes of its own.
    if (member.Method == MethodStored) return ReadStored(file, member, *dataAt);
    return ReadDeflated(*file, member, *dataAt);
}

}  // namespace nelkor
