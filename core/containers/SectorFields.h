// Reading the ID and data fields after the address marks of a track, alike
// for FM and MFM: each byte is 16 cells, a clock cell before each data cell.
// A data field belongs to the ID before it when that ID's CRC held and it
// ended no more than 60 bytes before; the ID's size code gives its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "containers/CellStream.h"
#include "containers/SectorRecord.h"

namespace nelkor {

class SectorFields {
public:
    // IDs count only when what marks them begins before idsEnd: the cells
    // past it are the track read on past its index, only so that a sector
    // begun before the index reads whole.
    SectorFields(const CellStream& cells, Density encoding, std::size_t idsEnd)
        : cells_(cells), encoding_(encoding), idsEnd_(idsEnd) {}

    // The ID field from cell on, marked from cell begin on (its mark, in
    // MFM the three syncs before it); crc is the CRC of what the field's CRC
    // covers before it. Returns the cell after the field.
    std::size_t ReadId(std::size_t begin, std::size_t cell, std::uint16_t crc);
    // The data field from cell on, likewise; deleted for the deleted mark.
    std::size_t ReadData(std::size_t cell, std::uint16_t crc, bool deleted);

    // Every sector whose ID was read, in the order of the track.
    std::vector<SectorRecord> Take() { return std::move(records_); }

private:
    // Reads the field's bytes from cell on; whether it lies wholly within the
    // cells, none of them weak, and its CRC, from crc on, comes to 0.
    bool ReadField(std::size_t cell, std::span<std::uint8_t> field, std::uint16_t crc) const;

    const CellStream& cells_;
    Density encoding_;
    std::size_t idsEnd_;
    std::vector<SectorRecord> records_;
    std::optional<std::size_t> waiting_;  // the record whose data may still follow
    std::size_t waitingSince_ = 0;        // the cell after its ID field
};

}  // namespace nelkor
