#include "containers/MfmTrack.h"

#include "containers/CellPatterns.h"
#include "containers/FloppyCrc.h"
#include "containers/SectorFields.h"

namespace nelkor {
namespace {

// A1 with the clock cell between its data bits 4 and 5 missing.
constexpr std::uint16_t SyncCells = 0x4489;
constexpr std::size_t CellsPerByte = 16;
// The CRC of A1 A1 A1, where each field's CRC begins.
constexpr std::uint16_t CrcAfterSync = 0xCDB4;

constexpr std::uint8_t IdMark = 0xFE;
constexpr std::uint8_t DataMark = 0xFB;
constexpr std::uint8_t DeletedDataMark = 0xF8;

}  // namespace

std::vector<SectorRecord> ReadMfmSectors(const CellStream& cells, std::size_t idsEnd) {
    static const CellPatterns sync{SyncCells};
    SectorFields fields(cells, Density::Mfm, idsEnd);
    std::size_t previous = 0;
    int run = 0;
    sync.Find(cells, 0, cells.Size(), [&](std::size_t cell, int) -> std::size_t {
        run = run > 0 && cell == previous + CellsPerByte ? run + 1 : 1;
        previous = cell;
        const std::size_t after = cell + CellsPerByte;
        const std::uint16_t next = cells.Take16(after);
        // A mark follows the last of at least three syncs.
        if (run < 3 || next == SyncCells) return after;
        const std::uint8_t mark = DataBits(next);
        const std::uint16_t crc = FloppyCrcAdd(CrcAfterSync, mark);
        switch (mark) {
            case IdMark: return fields.ReadId(after - 3 * CellsPerByte, after + CellsPerByte, crc);
            case DataMark: return fields.ReadData(after + CellsPerByte, crc, false);
            case DeletedDataMark: return fields.ReadData(after + CellsPerByte, crc, true);
            default: return after;
        }
    });
    return fields.Take();
}

}  // namespace nelkor
