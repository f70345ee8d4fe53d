// The target for HFE recordings: any bytes are read, or refused with a
// reason, never faulted on; what is read keeps the promises of its shape.
#include <algorithm>
#include <string>

#include "Checks.h"
#include "FuzzTargets.h"
#include "containers/HfeRecording.h"

namespace nelkor::fuzz {
namespace {

constexpr std::size_t SectorSize = 256;

// recordedTracks is the header's count, an upper limit only, since a side may hold fewer tracks. A
// side of 80 tracks with 10 sectors each must have an image of 80 * 10 * 256 = 204800 bytes.
void RequireSide(const RecordedSide& side, int recordedTracks) {
    Require(side.SectorsPerTrack == 10 || side.SectorsPerTrack == 16 || side.SectorsPerTrack == 18,
            "a side has 10, 16 or 18 sectors a track");
    Require(side.Tracks >= 0 && side.Tracks <= recordedTracks, "a side has no more tracks than the recording");
    Require(side.Image.size() == static_cast<std::size_t>(side.Tracks * side.SectorsPerTrack) * SectorSize,
            "a side's image holds its tracks of its sectors");
}

// Goes from the general to the particular: a problem may concern the whole recording, one side or
// one sector, and the checks stop where its details do. The order matters, as the side's number is
// proved in range before it indexes Sides.
void RequireProblem(const RecordingProblem& problem, const RecordedDisk& disk) {
    Require(!problem.Words.empty(), "a problem has words");
    if (!problem.Side) return;
    Require(*problem.Side >= 0 && static_cast<std::size_t>(*problem.Side) < disk.Sides.size(),
            "a problem names a side the recording has");
    Require(problem.Words.rfind("side " + std::to_string(*problem.Side), 0) == 0, "a problem's words name its side first");
    if (!problem.Sector) return;
    const RecordedSide& side = disk.Sides[static_cast<std::size_t>(*problem.Side)];
    // A problem that gives a sector must give its track too; the track is tested first because the
    // offset below dereferences it.
    Require(problem.Track && *problem.Track < side.Tracks && *problem.Sector < side.SectorsPerTrack,
            "a problem's sector lies on its side");
    // Only the problem's words tell that the sector was replaced by zeros; for other problems its
    // contents are left unchecked.
    if (problem.Words.find("read as zeros") == std::string::npos) return;
    // Sectors lie track after track, both counted from 0: with 10 sectors a track, track 2 sector
    // 3 starts at (2 * 10 + 3) * 256 = 5888.
    const auto from = side.Image.begin() +
                      static_cast<std::ptrdiff_t>((*problem.Track * side.SectorsPerTrack + *problem.Sector) * SectorSize);
    Require(std::all_of(from, from + SectorSize, [](std::uint8_t byte) { return byte == 0; }),
            "a sector that reads as zeros is zeros");
}

}  // namespace

void HfeRecordingTarget(Input bytes) {
    const SharedBytes file = BytesInMemory({bytes.begin(), bytes.end()});
    const Result<RecordedDisk> disk = ReadHfeRecording(*file);
    if (!disk) {
        Require(!disk.Reason().empty(), "a refused recording says why");
        // Holds both ways: a file that is recognised may still be refused, but then for another
        // reason.
        Require((disk.Reason().rfind("not an HFE recording", 0) == 0) == !RecognizeHfe(*file).Recognised(),
                "a file is refused as no HFE recording exactly when it is not recognised as one");
        return;
    }
    Require(RecognizeHfe(*file).Recognised(), "a recording read is recognised as one");
    // These two header bytes are indexed with no length check, so they must be read after the
    // return for refused input.
    const int sides = bytes[0x0A];
    const int tracks = bytes[0x09];
    Require(disk->Sides.size() == static_cast<std::size_t>(sides), "a recording has the sides its header names");
    for (const RecordedSide& side : disk->Sides) RequireSide(side, tracks);
    for (const RecordingProblem& problem : disk->Problems) RequireProblem(problem, *disk);

    if (disk->Sides.size() == 2) {
        const RecordedSide& side0 = disk->Sides[0];
        const RecordedSide& side1 = disk->Sides[1];
        const std::vector<std::uint8_t> both = InterleaveSides(side0, side1);
        const std::size_t track = static_cast<std::size_t>(side0.SectorsPerTrack) * SectorSize;
        const std::size_t longer = std::max(side0.Image.size(), side1.Image.size());
        // Side 0's track length cuts up both sides, and the longer side is rounded up to whole
        // tracks. If side 0 has 10 sectors a track and the longer image is 4096 bytes, that makes
        // 2 tracks of 2560 a side, 10240 bytes in all.
        Require(both.size() == 2 * ((longer + track - 1) / track) * track, "two sides interleave into whole tracks of both");
        // Samples one byte in 97, a step that shares no factor with the sector size, so the offset
        // within a sector keeps changing. With 2560-byte tracks, byte 2619 of side 1 is offset 59
        // of track 1, found at 3 * 2560 + 59 = 7739.
        for (std::size_t at = 0; at < side1.Image.size(); at += 97) {
            Require(both[(2 * (at / track) + 1) * track + at % track] == side1.Image[at],
                    "side 1's tracks follow side 0's");
        }
    }
}

}  // namespace nelkor::fuzz
