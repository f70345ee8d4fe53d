// An entry's bytes where they lie on its disk, read on demand sector by
// sector through the disk's map: as many of them as the image holds, so
// that a view or a copy of an entry of any size never holds it whole.
#pragma once

#include <cstdint>
#include <span>

#include "containers/ByteSource.h"
#include "model/Catalogue.h"
#include "model/Disk.h"

namespace nelkor {

class EntryBytes final : public ByteSource {
public:
    // The bytes of entry on side of disk (a catalogue of its Units(): its
    // start sector counts from the catalogue's origin), which must outlive
    // this object: those from its start sector on up to the first one past
    // the end of the image. Read counts what came from the image's file.
    EntryBytes(const Disk& disk, int side, const CatalogueEntry& entry);

    std::uint64_t Size() const override { return held_; }
    std::uint64_t Read(std::uint64_t pos, std::span<std::uint8_t> out) const override;

    // Whether the image ends before the entry does.
    bool CutShort() const { return held_ < length_; }

private:
    const Disk* disk_;
    int side_;
    std::uint64_t startSector_;
    std::uint64_t length_;
    std::uint64_t held_;
};

}  // namespace nelkor
