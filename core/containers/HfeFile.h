// The header and track list of an HFE file, the format of a floppy
// emulator that records a disk's flux track by track: a 512-byte header at
// offset 0 (16-bit fields little-endian), a list of one 4-byte entry a
// track, and each track's recording, in 512-byte blocks whose first 256
// bytes belong to side 0 and last 256 bytes to side 1.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "containers/ByteSource.h"
#include "containers/Recognition.h"
#include "model/Result.h"

namespace nelkor {

// "HXCPICFE": each byte's bit 0 is its earliest cell. "HXCHFEV3": bits the
// other way round, and bytes 0xF0 to 0xFF (so read) are opcodes.
enum class HfeVersion { V1, V3 };

// Where one track's recording lies in the file: both sides' bytes.
struct HfeTrackPlace {
    std::uint64_t Offset = 0;
    std::uint32_t Length = 0;
};

struct HfeHeader {
    HfeVersion Version = HfeVersion::V1;
    std::uint8_t Revision = 0;  // 0 in every file of either version seen
    int Sides = 1;
    // The encoding the file claims (0 MFM, 2 FM, ...): a hint only.
    std::uint8_t Encoding = 0;
    std::vector<HfeTrackPlace> Tracks;
};

// Recognised by either signature at byte 0, whatever the file's name; the
// clause gives the version and what the header names: "an HFE recording
// (version 1) of 80 tracks on 2 sides".
Recognition RecognizeHfe(const ByteSource& file);

// The header and the track list; a Failure, with the reason, when the file
// is no HFE file or its header or track list is cut short or names no
// track or side that could be read.
Result<HfeHeader> ReadHfeHeader(const ByteSource& file);

// The recordings of a track's two sides: each side's halves of the track's
// blocks joined and cut to half the track's length; only as many bytes as
// the file holds when it ends within the track.
std::array<std::vector<std::uint8_t>, 2> HfeTrackSides(const ByteSource& file, const HfeTrackPlace& track);

}  // namespace nelkor
