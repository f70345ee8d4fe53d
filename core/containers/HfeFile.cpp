/*
 * Recognises an HFE file by its first eight bytes, turns its header and track list into an
 * HfeHeader, and separates a track's interleaved blocks into one run of bytes a side. The file
 * counts positions in 512-byte blocks; the parsed track places are in bytes, the form in which
 * HfeTrackSides takes them. Nothing is kept between calls: each reads what it needs from the
 * source again.
 */
#include "containers/HfeFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "containers/ContainerText.h"
#include "containers/SourceReads.h"

namespace nelkor {
namespace {

constexpr std::string_view V1Signature = "HXCPICFE";
constexpr std::string_view V3Signature = "HXCHFEV3";
constexpr std::size_t HeaderBytes = 512;
constexpr std::size_t BlockBytes = 512;
constexpr std::size_t HalfBlock = 256;
constexpr std::size_t EntryBytes = 4;

// The view returned points into header, so it must not outlive that array; an empty one means
// neither signature matched. One length serves both comparisons because both signatures are eight
// characters.
std::string_view SignatureOf(const std::array<std::uint8_t, HeaderBytes>& header) {
    const std::string_view opening(reinterpret_cast<const char*>(header.data()), V1Signature.size());
    if (opening == V1Signature || opening == V3Signature) return opening;
    return {};
}

constexpr const char* NoSignature = "not an HFE recording: it does not begin with HXCPICFE or HXCHFEV3";

}  // namespace

Recognition RecognizeHfe(const ByteSource& file) {
    Recognition recognition;
    std::array<std::uint8_t, HeaderBytes> header{};
    const bool whole = file.Read(0, header) == header.size();
    if (SignatureOf(header).empty()) {
        recognition.Reason = NoSignature;
        return recognition;
    }
    // The score is set before the length is looked at, so a file cut short within its header still
    // scores as HFE and its reason says that it is cut short.
    recognition.Score = 1;
    if (!whole) {
        recognition.Reason = "an HFE recording, cut short (" + Counted(file.Size(), "byte") + ")";
        return recognition;
    }
    std::string version = SignatureOf(header) == V3Signature ? "version 3" : "version 1";
    if (header[0x08] != 0) version += ", revision " + std::to_string(header[0x08]);
    recognition.Reason = "an HFE recording (" + version + ") of " + Counted(header[0x09], "track") + " on " +
                         Counted(header[0x0A], "side");
    return recognition;
}

Result<HfeHeader> ReadHfeHeader(const ByteSource& file) {
    std::array<std::uint8_t, HeaderBytes> header{};
    const bool whole = file.Read(0, header) == header.size();
    // Tested before the length, so a short file of another kind is refused for its signature and
    // not as a truncated HFE header.
    if (SignatureOf(header).empty()) return Failure{NoSignature};
    if (!whole) {
        return Failure{"the HFE header is cut short: the file holds " + std::to_string(file.Size()) + " of its " +
                       std::to_string(HeaderBytes) + " bytes"};
    }
    HfeHeader parsed;
    parsed.Version = SignatureOf(header) == V3Signature ? HfeVersion::V3 : HfeVersion::V1;
    parsed.Revision = header[0x08];
    const int tracks = header[0x09];
    parsed.Sides = header[0x0A];
    parsed.Encoding = header[0x0B];
    if (tracks == 0) return Failure{"the HFE header names no tracks"};
    if (parsed.Sides != 1 && parsed.Sides != 2) {
        return Failure{"the HFE header names " + std::to_string(parsed.Sides) + " sides; a recording has 1 or 2"};
    }

    // The field counts blocks: a value of 1 puts the list at byte 512.
    const std::uint64_t listAt = std::uint64_t{Little16(header, 0x12)} * BlockBytes;
    std::vector<std::uint8_t> list(static_cast<std::size_t>(tracks) * EntryBytes);
    if (!ReadExactly(file, listAt, list)) {
        return Failure{"the HFE track list (" + std::to_string(tracks) + " tracks from byte " + std::to_string(listAt) +
                       ") runs past the end of the file, at byte " + std::to_string(file.Size())};
    }
    // An entry is a start in blocks, then a length in bytes for both sides together: 02 00 B0 61
    // gives offset 1,024 and length 25,008. Neither is checked against the file's size here, so a
    // place may lie past its end.
    for (std::size_t entry = 0; entry < list.size(); entry += EntryBytes) {
        parsed.Tracks.push_back({std::uint64_t{Little16(list, entry)} * BlockBytes, Little16(list, entry + 2)});
    }
    return parsed;
}

std::array<std::vector<std::uint8_t>, 2> HfeTrackSides(const ByteSource& file, const HfeTrackPlace& track) {
    std::array<std::vector<std::uint8_t>, 2> sides;
    // Rounded up, because the last block still has a half for each side: a length of 25,000 takes
    // 49 blocks, 25,088 bytes.
    const std::size_t blocks = (track.Length + BlockBytes - 1) / BlockBytes;
    if (blocks == 0) return sides;
    std::vector<std::uint8_t> recorded(blocks * BlockBytes);
    const std::size_t held = static_cast<std::size_t>(file.Read(track.Offset, recorded));
    // A partial last block fills side 0's half before side 1's. With 700 bytes held, one whole
    // block gives each side 256; of the other 188, side 0 gets all and side 1 none, so they have
    // 444 and 256 before the cut to half the track's length.
    for (std::size_t side = 0; side < sides.size(); ++side) {
        // The side's bytes that lie within what the file holds.
        const std::size_t rest = std::min(HalfBlock, held % BlockBytes - std::min(held % BlockBytes, side * HalfBlock));
        const std::size_t present = std::min<std::size_t>(track.Length / 2, held / BlockBytes * HalfBlock + rest);
        std::vector<std::uint8_t>& bytes = sides[side];
        bytes.resize(present);
        // Each step takes one half block: for side 1, at = 256 copies from byte 1 * 512 + 256 =
        // 768. The last copy may be shorter.
        for (std::size_t at = 0; at < present; at += HalfBlock) {
            const std::size_t from = at / HalfBlock * BlockBytes + side * HalfBlock;
            std::copy_n(recorded.begin() + static_cast<std::ptrdiff_t>(from), std::min(HalfBlock, present - at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return sides;
}

}  // namespace nelkor
