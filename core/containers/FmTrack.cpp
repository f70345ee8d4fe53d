/*
 * Looks for the three FM mark patterns in a cell stream and hands each match to one SectorFields,
 * whose Take gives the records. The CRC starts here with the mark byte itself, so ReadId and
 * ReadData go on from the cell after it.
 */
#include "containers/FmTrack.h"

#include "containers/CellPatterns.h"
#include "containers/FloppyCrc.h"
#include "containers/SectorFields.h"

namespace nelkor {
namespace {

// The marks FE (ID), FB (data) and F8 (deleted data), clock C7.
constexpr std::uint16_t IdMarkCells = 0xF57E;
// Clock and data cells alternate: 11 11 01 01 01 10 11 11 is clock C7, data FB.
constexpr std::uint16_t DataMarkCells = 0xF56F;
constexpr std::uint16_t DeletedDataMarkCells = 0xF56A;

// Must keep the order of the patterns given to marks, since Find reports a match by its index.
enum MarkIndex { Id, Data, DeletedData };

}  // namespace

std::vector<SectorRecord> ReadFmSectors(const CellStream& cells, std::size_t idsEnd) {
    static const CellPatterns marks{IdMarkCells, DataMarkCells, DeletedDataMarkCells};
    SectorFields fields(cells, Density::Fm, idsEnd);
    marks.Find(cells, [&](std::size_t cell, int index) -> std::size_t {
        const std::size_t after = cell + CellsPerDataByte;
        const std::uint16_t crc = FloppyCrcAdd(FloppyCrcStart, DataBits(cells.Take16(cell)));
        switch (index) {
            case Id: return fields.ReadId(cell, after, crc);
            case Data: return fields.ReadData(after, crc, false);
            default: return fields.ReadData(after, crc, true);
        }
    });
    return fields.Take();
}

}  // namespace nelkor
