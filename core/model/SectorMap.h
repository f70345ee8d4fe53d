// Where a disk's sectors lie in its image, and reading them from there.
// Every reader of a disk reads through one SectorReader, sector by sector.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "containers/ByteSource.h"

namespace nelkor {

// Every sector is 256 bytes.
constexpr std::uint64_t SectorSize = 256;

// Linear: one side, sector n at image byte n * 256, with no header.
// Interleaved: two sides, whose tracks alternate in the file: track 0 of
// side 0, track 0 of side 1, track 1 of side 0, and so on.
enum class Layout { Linear, Interleaved };

// The tracks of an interleaved image.
struct TrackShape {
    std::uint32_t SectorsPerTrack;
    // For a disk whose two sides are one run of sectors, the sectors of a
    // side: logical sector n lies on side n / SectorsPerSide. 0 for a disk
    // whose sides number their sectors apart, each from 0.
    std::uint32_t SectorsPerSide;
};

class SectorMap {
public:
    SectorMap(Layout layout, TrackShape tracks) : layout_(layout), tracks_(tracks) {}

    // The sides the image holds: 1 linear, 2 interleaved.
    int Sides() const { return layout_ == Layout::Interleaved ? 2 : 1; }
    // The sides that number their sectors apart, each with a catalogue of its
    // own: 2 when interleaved and the sides are not one run, else 1.
    int SeparateSides() const { return layout_ == Layout::Interleaved && tracks_.SectorsPerSide == 0 ? 2 : 1; }

    // The image position of the first byte of sector on side (0 to
    // SeparateSides() - 1); none where the layout has no such sector.
    std::optional<std::uint64_t> Position(int side, std::uint64_t sector) const;

private:
    Layout layout_;
    TrackShape tracks_;
};

// Reads sectors out of an image's bytes through a map. A byte that the map
// gives no place, or whose place lies past the end of the image, reads as
// 0x00; nothing outside the image is asked for.
class SectorReader {
public:
    SectorReader(const ByteSource& bytes, SectorMap map) : bytes_(&bytes), map_(map) {}

    const SectorMap& Map() const { return map_; }
    // The image's size in bytes.
    std::uint64_t ImageSize() const { return bytes_->Size(); }

    // Fills out with the bytes from the first byte of sector on, mapping each
    // sector in turn, so that a run may cross tracks and sides; sectors that
    // lie one after another in the image are read in one go. The count of
    // bytes that came from the image: fewer than the image should hold when
    // its file was cut short or failed to read while open.
    std::uint64_t Read(int side, std::uint64_t sector, std::span<std::uint8_t> out) const;
    // Whether all length bytes from the first byte of sector on lie inside
    // the image; for no bytes, whether the sector's place lies within it.
    bool Holds(int side, std::uint64_t sector, std::uint64_t length) const;
    // How many of the length bytes from the first byte of sector on the
    // image holds before the first one that it does not: length when it
    // holds them all.
    std::uint64_t HeldLength(int side, std::uint64_t sector, std::uint64_t length) const;

private:
    const ByteSource* bytes_;
    SectorMap map_;
};

}  // namespace nelkor
