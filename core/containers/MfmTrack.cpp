#include "containers/MfmTrack.h"

#include "containers/FloppyCrc.h"
#include "containers/RepeatedCells.h"
#include "containers/SectorFields.h"

namespace nelkor {
namespace {

// A1 with the clock cell between its data bits 4 and 5 missing.
constexpr std::uint16_t SyncCells = 0x4489;
// The CRC of A1 A1 A1, where each field's CRC begins.
constexpr std::uint16_t CrcAfterSync = 0xCDB4;

constexpr std::uint8_t IdMark = 0xFE;
constexpr std::uint8_t DataMark = 0xFB;
constexpr std::uint8_t DeletedDataMark = 0xF8;

}  // namespace

std::vector<SectorRecord> ReadMfmSectors(const CellStream& cells, std::size_t idsEnd) {
    static const RepeatedCells syncs(SyncCells);
    SectorFields fields(cells, Density::Mfm, idsEnd);
    syncs.Find(cells, [&](std::size_t begin) -> std::size_t {
        // The mark follows the last sync of the run.
        std::size_t mark = begin + 3 * CellsPerDataByte;
        while (cells.Take16(mark) == SyncCells) mark += CellsPerDataByte;
        const std::uint8_t value = DataBits(cells.Take16(mark));
        const std::uint16_t crc = FloppyCrcAdd(CrcAfterSync, value);
        const std::size_t after = mark + CellsPerDataByte;
        switch (value) {
            case IdMark: return fields.ReadId(mark - 3 * CellsPerDataByte, after, crc);
            case DataMark: return fields.ReadData(after, crc, false);
            case DeletedDataMark: return fields.ReadData(after, crc, true);
            default: return mark;
        }
    });
    return fields.Take();
}

}  // namespace nelkor
