/*
 * Turns positions in an entry into sectors of its disk: the constructor fixes the start sector and
 * how many bytes the image holds, and Read fills the caller's buffer from there, counting what
 * arrived.
 */
#include "model/EntryBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace nelkor {

EntryBytes::EntryBytes(const Disk& disk, int side, const CatalogueEntry& entry)
    : disk_(&disk),
      side_(disk.Units()[static_cast<std::size_t>(side)].Side),
      startSector_(std::uint64_t{disk.Units()[static_cast<std::size_t>(side)].Origin} + entry.StartSector),
      length_(entry.Length),
      held_(disk.Sectors().HeldLength(side_, startSector_, entry.Length)) {}

std::uint64_t EntryBytes::Read(std::uint64_t pos, std::span<std::uint8_t> out) const {
    // A pos at or past held_ is caught first, since the unsigned subtraction would wrap.
    const std::uint64_t inside = pos < held_ ? std::min<std::uint64_t>(held_ - pos, out.size()) : 0;
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(), std::uint8_t{0});
    std::span<std::uint8_t> wanted = out.first(static_cast<std::size_t>(inside));
    const SectorReader sectors = disk_->Sectors();
    std::uint64_t sector = startSector_ + pos / SectorSize;
    // What the image's file gives: less than the entry holds when it was cut short under the reader.
    std::uint64_t got = 0;
    // A pos inside a sector goes through a one-sector buffer; sector++ then lets the rest start on
    // a sector boundary.
    if (const std::size_t into = static_cast<std::size_t>(pos % SectorSize); into != 0 && !wanted.empty()) {
        std::array<std::uint8_t, SectorSize> first;
        const std::uint64_t whole = sectors.Read(side_, sector++, first);
        const std::size_t count = std::min(wanted.size(), first.size() - into);
        std::memcpy(wanted.data(), first.data() + into, count);
        // whole counts from the sector's start: with whole 100, into 60 and count 50, 40 bytes
        // arrived.
        got += std::min<std::uint64_t>(count, whole > into ? whole - into : 0);
        wanted = wanted.subspan(count);
    }
    if (!wanted.empty()) got += sectors.Read(side_, sector, wanted);
    return got;
}

}  // namespace nelkor
