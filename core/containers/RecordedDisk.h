// A disk read out of a recording of its flux: each side's sectors as a
// linear image, and in words every sector that did not read cleanly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelkor {

struct RecordedSide {
    // Sector R of track C at byte (C * SectorsPerTrack + R) * 256, the
    // track and sector as their IDs name them. A sector missing or
    // unreadable reads as zeros.
    std::vector<std::uint8_t> Image;
    // 10 (FM: DFS), 16 (MFM: ADFS) or 18 (MFM: double-density DFS).
    int SectorsPerTrack = 10;
    int Tracks = 0;
};

struct RecordingProblem {
    // Where, when it concerns one side, one track or one sector: the track
    // as the sectors' IDs name it, or the recording's own where it says so.
    std::optional<int> Side;
    std::optional<int> Track;
    std::optional<int> Sector;
    // The whole of it, the place first: "side 0, track 3, sector 7: data
    // fails its CRC; read as zeros".
    std::string Words;
};

struct RecordedDisk {
    std::vector<RecordedSide> Sides;  // one for each side the recording holds
    std::vector<RecordingProblem> Problems;
};

// Two sides as one image, track by track: side 0's track 0, side 1's track
// 0, side 0's track 1, and so on, each of side 0's sectors per track, each
// side filled out with zeros to the longer's tracks. Thus the interleaved
// layouts read them: drives 0 and 2 of a double-sided DFS disk, one ADFS L
// disk of both sides.
std::vector<std::uint8_t> InterleaveSides(const RecordedSide& side0, const RecordedSide& side1);

}  // namespace nelkor
