// The sectors of an FM (single-density) recording: each mark is a byte
// written with the clock C7 in place of FF, so that no data can look like it.
#pragma once

#include <vector>

#include "containers/CellStream.h"
#include "containers/SectorRecord.h"

namespace nelkor {

// Every sector whose ID mark begins before cell idsEnd (the end of one
// turn of the track; the cells after it repeat the turn's beginning). The
// cells are FM's own: clock, data, clock, data.
std::vector<SectorRecord> ReadFmSectors(const CellStream& cells, std::size_t idsEnd);

}  // namespace nelkor
