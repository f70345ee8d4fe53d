#include "containers/TrackSectors.h"

#include <algorithm>
#include <iterator>

#include "containers/FmTrack.h"
#include "containers/MfmTrack.h"

namespace nelkor {
namespace {

// How far past the index a track is read: enough for the longest sector
// (1,024 bytes), its ID and the gap between them, 16 cells a byte.
constexpr std::size_t ReadOnPastIndex = 1100 * 16;

}  // namespace

std::vector<SectorRecord> ReadTrackSectors(const CellStream& cells) {
    std::vector<SectorRecord> sectors = ReadMfmSectors(cells.TurnedOn(ReadOnPastIndex), cells.Size());
    for (const CellStream& fm : cells.Phases()) {
        std::vector<SectorRecord> found = ReadFmSectors(fm.TurnedOn(ReadOnPastIndex), fm.Size());
        std::move(found.begin(), found.end(), std::back_inserter(sectors));
    }
    return sectors;
}

}  // namespace nelkor
