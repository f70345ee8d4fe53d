// The sectors found on a recording's tracks laid out as each side's linear
// sector image. Each sector is placed by the track (C) and sector (R) its ID
// names, not by the track it was recorded on: a 40-track disc recorded in
// an 80-track drive has its track C on the recording's track 2C. The side is
// the recording's side, whatever head the ID names (a disc's IDs need not
// name its sides apart). Of several copies of a sector the best is kept: good
// data before deleted data, before data of another size, before data that
// fails its CRC, before an ID with no data; then the copy on the track
// where the disc's stepping puts it; then the first.
#pragma once

#include <vector>

#include "containers/RecordedDisk.h"
#include "containers/SectorRecord.h"

namespace nelkor {

struct FoundSector {
    int Side = 0;
    int Track = 0;  // the recording's own track
    SectorRecord Record;
};

struct RecordingExtent {
    int Sides = 1;
    int Tracks = 0;        // the tracks the recording names
    int TracksInFile = 0;  // the first of them whose recordings the file holds, whole or in part
};

// The sides' images, sectors per track and tracks, with a problem for each
// sector missing or unreadable on a track that holds others, each track
// that holds none, sectors whose IDs lie outside the disk, and, summed up in
// one, the blank tracks at the end of a side.
RecordedDisk AssembleSides(const std::vector<FoundSector>& found, const RecordingExtent& extent);

}  // namespace nelkor
