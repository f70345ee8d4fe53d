// Every sector that one side of a track holds, whatever its density: the
// cells are searched for MFM marks and for FM marks, the latter in both
// phases of every other cell, whatever the file says the track is.
#pragma once

#include <vector>

#include "containers/CellStream.h"
#include "containers/SectorRecord.h"

namespace nelkor {

// The cells are one turn of the track from its index; a sector recorded
// across the index is read whole, once.
std::vector<SectorRecord> ReadTrackSectors(const CellStream& cells);

}  // namespace nelkor
