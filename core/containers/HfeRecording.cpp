/*
 * Turns an HFE file into a disk's sectors: each track is split into sides, each side's bytes
 * become cells, and the sectors found in them are gathered in one list that AssembleSides lays
 * out. Tracks the file ends before or within are noted on the way and reported as problems, so
 * damage to some tracks does not stop the rest from being read.
 */
#include "containers/HfeRecording.h"

#include "containers/HfeCells.h"
#include "containers/RecordingProblems.h"
#include "containers/SectorAssembly.h"
#include "containers/TrackSectors.h"

namespace nelkor {
namespace {

// A problem about some of the recording's tracks, naming the track when it
// is one.
RecordingProblem TracksProblem(const std::vector<int>& tracks, std::string_view before, std::string_view after) {
    RecordingProblem problem =
        ProblemAt(std::nullopt, std::nullopt, std::nullopt, std::string(before) + Numbered("track", tracks) + std::string(after));
    if (tracks.size() == 1) problem.Track = tracks.front();
    return problem;
}

}  // namespace

Result<RecordedDisk> ReadHfeRecording(const ByteSource& file) {
    const Result<HfeHeader> header = ReadHfeHeader(file);
    if (!header) return Failure{header.Reason()};

    std::vector<FoundSector> found;
    std::vector<int> absent;
    std::vector<int> cut;
    int tracksInFile = 0;
    for (std::size_t track = 0; track < header->Tracks.size(); ++track) {
        const HfeTrackPlace& place = header->Tracks[track];
        const int number = static_cast<int>(track);
        // A track of length 0 is not counted as absent wherever its offset points; it goes on and
        // yields two empty sides.
        if (place.Offset >= file.Size() && place.Length > 0) {
            absent.push_back(number);
            continue;
        }
        const std::array<std::vector<std::uint8_t>, 2> sides = HfeTrackSides(file, place);
        // Side 1 counts only when the header names two sides. A one-sided file may end after side
        // 0's half of its last block, leaving side 1 short without losing anything that is wanted.
        if (sides[0].size() < place.Length / 2 || (header->Sides == 2 && sides[1].size() < place.Length / 2)) {
            cut.push_back(number);
        }
        // One past the last track not found absent, and not a count of such tracks: if tracks 0, 1
        // and 3 of five are there, this ends as 4.
        tracksInFile = number + 1;
        for (int side = 0; side < header->Sides; ++side) {
            const CellStream cells = HfeCells(sides[static_cast<std::size_t>(side)], header->Version);
            for (SectorRecord& record : ReadTrackSectors(cells)) found.push_back({side, number, std::move(record)});
        }
    }
    // ReadHfeHeader refuses a list of no tracks, so this cannot hold by both sizes being 0.
    if (absent.size() == header->Tracks.size()) {
        return Failure{"the HFE track list places every track past the end of the file, at byte " +
                       std::to_string(file.Size())};
    }

    std::vector<RecordingProblem> problems;
    if (header->Revision != 0) {
        problems.push_back(ProblemAt(std::nullopt, std::nullopt, std::nullopt,
                                     "the HFE format revision is " + std::to_string(header->Revision) +
                                         ", not 0; read as revision 0"));
    }
    if (!cut.empty()) problems.push_back(TracksProblem(cut, "the file ends within the recording of ", "; read as far as it goes"));
    if (!absent.empty()) problems.push_back(TracksProblem(absent, "the file ends before the recording of ", "; read as blank"));

    RecordedDisk disk = AssembleSides(found, {header->Sides, static_cast<int>(header->Tracks.size()), tracksInFile});
    // The problems of the whole recording go ahead of those AssembleSides found; the joined list
    // then replaces the disk's own.
    problems.insert(problems.end(), disk.Problems.begin(), disk.Problems.end());
    disk.Problems = std::move(problems);
    return disk;
}

}  // namespace nelkor
