/*
 * Turns the cells after an address mark into sector records and pairs a data field with the ID
 * just before it. ReadId appends a record and leaves it waiting; ReadData fills in that record and
 * ends the wait, so the calls must come in track order. Both read their bytes through ReadField,
 * which also checks the CRC.
 */
#include "containers/SectorFields.h"

#include <algorithm>
#include <array>

#include "containers/FloppyCrc.h"

namespace nelkor {
namespace {

// The ID field: C, H, R, N and the CRC's two bytes.
constexpr std::size_t IdBytes = 6;
// How far after its ID a data field may begin.
constexpr std::size_t DataWithin = 60 * CellsPerDataByte;

}  // namespace

bool SectorFields::ReadField(std::size_t cell, std::span<std::uint8_t> field, std::uint16_t crc) const {
    const std::size_t end = cell + field.size() * CellsPerDataByte;
    // Four bytes from each 64 cells.
    for (std::size_t i = 0; i < field.size(); i += 4) {
        const std::uint32_t four = EvenBits(cells_.Take64(cell + i * CellsPerDataByte));
        for (std::size_t j = 0; j < 4 && i + j < field.size(); ++j) field[i + j] = static_cast<std::uint8_t>(four >> (24 - 8 * j));
    }
    // The CRC runs over the field's own two CRC bytes too, which brings an intact field to 0. The
    // range test stands before AnyWeak, so that is not asked about cells past the end.
    return FloppyCrc(field, crc) == 0 && end <= cells_.Size() && !cells_.AnyWeak(cell, end);
}

std::size_t SectorFields::ReadId(std::size_t begin, std::size_t cell, std::uint16_t crc) {
    // An ID that fails ends the wait as well; otherwise its data would go to the sector before it.
    waiting_.reset();
    const std::size_t end = cell + IdBytes * CellsPerDataByte;
    if (begin >= idsEnd_) return end;
    std::array<std::uint8_t, IdBytes> id{};
    if (!ReadField(cell, id, crc)) return end;
    SectorRecord record;
    record.Cylinder = id[0];
    record.Head = id[1];
    record.Number = id[2];
    record.SizeCode = id[3];
    record.Encoding = encoding_;
    records_.push_back(record);
    waiting_ = records_.size() - 1;
    waitingSince_ = end;
    return end;
}

std::size_t SectorFields::ReadData(std::size_t cell, std::uint16_t crc, bool deleted) {
    if (!waiting_ || cell > waitingSince_ + DataWithin) {
        waiting_.reset();
        return cell;
    }
    SectorRecord& record = records_[*waiting_];
    waiting_.reset();
    const std::size_t size = record.DataSize();
    // DataSize masks the size code to 0 to 3, so 1,024 bytes and the CRC are the most this must
    // hold.
    std::array<std::uint8_t, 1024 + 2> field;
    record.HasData = true;
    record.Deleted = deleted;
    record.DataGood = ReadField(cell, std::span(field).first(size + 2), crc);
    if (record.DataGood && size == SectorBytes) record.Data.assign(field.begin(), field.begin() + SectorBytes);
    return cell + (size + 2) * CellsPerDataByte;
}

}  // namespace nelkor
