// The sectors of an MFM (double-density) recording: each mark follows three
// A1 bytes written with a clock cell missing (cells 0x4489), and the CRC of
// each field covers those three bytes too.
#pragma once

#include <vector>

#include "containers/CellStream.h"
#include "containers/SectorRecord.h"

namespace nelkor {

// Every sector whose ID's syncs begin before cell idsEnd (the end of one
// turn of the track; the cells after it repeat the turn's beginning).
std::vector<SectorRecord> ReadMfmSectors(const CellStream& cells, std::size_t idsEnd);

}  // namespace nelkor
