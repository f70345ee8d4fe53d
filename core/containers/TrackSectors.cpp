#include "containers/TrackSectors.h"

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
        const std::vector<SectorRecord> found = ReadFmSectors(fm.TurnedOn(ReadOnPastIndex), fm.Size());
        sectors.insert(sectors.end(), found.begin(), found.end());
    }
    return sectors;
}

}  // namespace nelkor
