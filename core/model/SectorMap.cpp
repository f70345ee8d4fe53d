/*
 * Turns a side and sector number into a byte offset and gathers or measures runs of sectors
 * through that mapping. Position holds all the layout arithmetic, and the three SectorReader
 * methods step through sector numbers and ask it about them. Read fills its buffer whatever the
 * image lacks, while Holds and HeldLength compare offsets with the image's size without reading
 * its bytes.
 */
#include "model/SectorMap.h"

#include <algorithm>

namespace nelkor {

std::optional<std::uint64_t> SectorMap::Position(int side, std::uint64_t sector) const {
    if (side < 0 || side >= SeparateSides()) return std::nullopt;
    if (layout_ == Layout::Linear) return sector * SectorSize;

    std::uint64_t physicalSide = static_cast<std::uint64_t>(side);
    std::uint64_t onSide = sector;
    // The sides are one run here, so side can only be 0 and the sector number picks the physical
    // side: with 800 sectors a side, sector 805 is sector 5 of side 1.
    if (tracks_.SectorsPerSide != 0) {
        physicalSide = sector / tracks_.SectorsPerSide;
        onSide = sector % tracks_.SectorsPerSide;
        if (physicalSide > 1) return std::nullopt;  // beyond the disk's last sector
    }
    const std::uint64_t track = onSide / tracks_.SectorsPerTrack;
    const std::uint64_t inTrack = onSide % tracks_.SectorsPerTrack;
    // With 10 sectors a track, sector 25 of side 1 is sector 5 of track 2: (2 * 2 + 1) * 10 + 5 =
    // 55, at byte 14080.
    return ((2 * track + physicalSide) * tracks_.SectorsPerTrack + inTrack) * SectorSize;
}

std::uint64_t SectorReader::Read(int side, std::uint64_t sector, std::span<std::uint8_t> out) const {
    std::uint64_t fromImage = 0;
    std::uint64_t done = 0;
    while (done < out.size()) {
        const std::optional<std::uint64_t> start = map_.Position(side, sector);
        // The run of sectors that lie one after another from here on.
        std::uint64_t run = std::min<std::uint64_t>(SectorSize, out.size() - done);
        ++sector;
        // An interleaved run ends with its track: at 10 sectors a track, sectors 0 to 9 make 2560
        // bytes, but sector 10 lies at 5120.
        while (start && done + run < out.size()) {
            const std::optional<std::uint64_t> next = map_.Position(side, sector);
            if (!next || *next != *start + run) break;
            run += std::min<std::uint64_t>(SectorSize, out.size() - done - run);
            ++sector;
        }
        const std::span<std::uint8_t> part = out.subspan(static_cast<std::size_t>(done), static_cast<std::size_t>(run));
        if (start) {
            fromImage += bytes_->Read(*start, part);
        } else {
            std::fill(part.begin(), part.end(), std::uint8_t{0});
        }
        done += run;
    }
    return fromImage;
}

bool SectorReader::Holds(int side, std::uint64_t sector, std::uint64_t length) const {
    if (length == 0) {
        // A place exactly at the end counts: a linear image of 1024 bytes holds no bytes at sector
        // 4, but not at sector 5.
        const auto position = map_.Position(side, sector);
        return position && *position <= bytes_->Size();
    }
    return HeldLength(side, sector, length) == length;
}

std::uint64_t SectorReader::HeldLength(int side, std::uint64_t sector, std::uint64_t length) const {
    // Stops at the first sector outside the image, so the cost is bounded
    // by the image's size, whatever the length.
    const std::uint64_t size = bytes_->Size();
    std::uint64_t held = 0;
    for (; held < length; ++sector) {
        const auto position = map_.Position(side, sector);
        // Stopping at size also keeps size - *position below from wrapping round.
        if (!position || *position >= size) break;
        const std::uint64_t wanted = std::min(SectorSize, length - held);
        const std::uint64_t part = std::min(wanted, size - *position);
        held += part;
        if (part < wanted) break;  // the image ends inside this sector
    }
    return held;
}

}  // namespace nelkor
