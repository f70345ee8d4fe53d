/*
 * Weaves two sides into one image by copying a track at a time into alternate places of a zeroed
 * buffer.
 */
#include "containers/RecordedDisk.h"

#include <algorithm>

namespace nelkor {

std::vector<std::uint8_t> InterleaveSides(const RecordedSide& side0, const RecordedSide& side1) {
    // At least one sector, so the division below never divides by zero.
    const std::size_t track = static_cast<std::size_t>(std::max(side0.SectorsPerTrack, 1)) * 256;
    // Rounds up, so a partial last track still gets a full place.
    const std::size_t tracks = (std::max(side0.Image.size(), side1.Image.size()) + track - 1) / track;
    std::vector<std::uint8_t> image(2 * tracks * track);
    for (std::size_t t = 0; t < tracks; ++t) {
        for (const RecordedSide* side : {&side0, &side1}) {
            const std::size_t from = t * track;
            // A shorter side's remaining tracks stay zero.
            if (from >= side->Image.size()) continue;
            const std::size_t to = (2 * t + (side == &side1 ? 1 : 0)) * track;
            std::copy_n(side->Image.begin() + static_cast<std::ptrdiff_t>(from),
                        std::min(track, side->Image.size() - from), image.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return image;
}

}  // namespace nelkor
