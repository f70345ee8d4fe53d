/*
 * Turns an image's bytes into a disk whose listings, file data and totals can be read. The
 * constructor settles the format first, then the tracks and the layout, which depend on it, and
 * last the units. The reading methods then take the unit for the side asked for and go through
 * Sectors(), adding the unit's origin wherever they turn an entry's start sector into a place on
 * that side.
 */
#include "model/Disk.h"

#include "containers/FileBytes.h"
#include "formats/FormatTable.h"

namespace nelkor {
namespace {

// The tracks of an interleaved image: the format's, or those a recording was
// laid out in.
TrackShape TracksOf(const DiskFormat& format, const std::optional<FixedLayout>& fixed) {
    TrackShape tracks = format.Tracks;
    // A fixed layout with zero sectors per track leaves the format's own count in force.
    if (fixed && fixed->SectorsPerTrack != 0) tracks.SectorsPerTrack = fixed->SectorsPerTrack;
    return tracks;
}

}  // namespace

Disk::Disk(SharedBytes bytes, std::string_view name, std::optional<Layout> layout, const std::optional<FixedLayout>& fixed)
    : bytes_(std::move(bytes)), name_(name), requested_(layout) {
    ChosenFormat chosen = ChooseFormat(*bytes_);
    format_ = chosen.Format;
    recognition_ = std::move(chosen.Why);
    recognised_ = chosen.Recognised;
    tracks_ = TracksOf(*format_, fixed);
    // A layout that the caller asks for outranks the fixed one, though the fixed track length
    // still holds through tracks_.
    if (fixed && !layout) {
        layout_ = fixed->Chosen;
        fixedLayoutReason_ = fixed->Reason;
    } else {
        layout_ = ChooseLayout(*bytes_, *format_, tracks_, name, layout);
    }
    units_ = format_->Units(Sectors());
}

Result<Disk> Disk::Open(const std::string& path, std::optional<Layout> layout) {
    Result<SharedBytes> bytes = OpenFileBytes(path);
    if (!bytes) return Failure{bytes.Reason()};
    return Read(std::move(*bytes), path, layout);
}

Disk Disk::Read(SharedBytes bytes, std::string_view name, std::optional<Layout> layout,
                const std::optional<FixedLayout>& fixed) {
    return Disk(std::move(bytes), name, layout, fixed);
}

Disk Disk::FromBytes(std::span<const std::uint8_t> bytes, std::string_view name, std::optional<Layout> layout) {
    return Read(BytesInMemory({bytes.begin(), bytes.end()}), name, layout);
}

std::string Disk::LayoutReason() const {
    if (fixedLayoutReason_) return *fixedLayoutReason_;
    // Worked out anew from the same inputs that the constructor gave ChooseLayout, so those
    // members have to keep their values for the reason to match the layout.
    return ExplainLayout(*bytes_, *format_, tracks_, name_, requested_).Reason;
}

std::string Disk::RootPath(int side) const {
    // With several units, a unit named 0 and a root named $ give ":0.$", or ":0" when the root has
    // no name; a disk of one unit gives just "$".
    std::string path = units_.size() > 1 ? ":" + Unit(side).Name : "";
    if (!path.empty() && !format_->RootName.empty()) path += ".";
    return path.append(format_->RootName);
}

Result<int> Disk::UnitNamed(std::string_view name) const {
    for (std::size_t unit = 0; unit < units_.size(); ++unit) {
        if (units_[unit].Name == name) return static_cast<int>(unit);
    }
    std::string names;
    for (std::size_t unit = 0; unit < units_.size(); ++unit) {
        // Three units named 0, 1 and 2 read as "0, 1 and 2".
        if (unit > 0) names += unit + 1 == units_.size() ? " and " : ", ";
        names += units_[unit].Name;
    }
    const std::string word(format_->UnitWord);
    return Failure{"this disk has no " + word + " " + std::string(name) + " (it has " + word +
                   (units_.size() > 1 ? "s " : " ") + names + ")"};
}

Listing Disk::List(int side, std::uint32_t sector) const { return format_->Read(Sectors(), Unit(side), sector); }

bool Disk::Holds(int side, const CatalogueEntry& entry) const {
    const DiskUnit& unit = Unit(side);
    // The sum is made in 64 bits, so that a large start sector cannot wrap round to a low one.
    return Sectors().Holds(unit.Side, std::uint64_t{unit.Origin} + entry.StartSector, entry.Length);
}

// The caller keeps offset and the size of out within the entry's Length, since neither is compared
// with it here. After a failure out may be partly written.
Result<void> Disk::ReadEntry(int side, const CatalogueEntry& entry, std::uint64_t offset,
                             std::span<std::uint8_t> out) const {
    const DiskUnit& unit = Unit(side);
    const SectorReader sectors = Sectors();
    // If SectorSize were 256, offset 600 would give the entry's third sector (600 / 256 = 2) and
    // 88 bytes to skip within it.
    const std::uint64_t first = std::uint64_t{unit.Origin} + entry.StartSector + offset / SectorSize;
    // A piece that begins inside a sector reads that sector whole and keeps its end.
    const std::uint64_t within = offset % SectorSize;
    std::uint64_t got = 0;
    if (within == 0) {
        got = sectors.Read(unit.Side, first, out);
    } else {
        std::vector<std::uint8_t> piece(static_cast<std::size_t>(within) + out.size());
        got = sectors.Read(unit.Side, first, piece);
        std::copy(piece.begin() + static_cast<std::ptrdiff_t>(within), piece.end(), out.begin());
        // The count includes the skipped bytes; a read that ended before them counts as 0, where
        // the unsigned subtraction would wrap to a huge number and pass for success.
        got = got > within ? got - within : 0;
    }
    if (got < out.size()) return Failure{FileReadShortReason};
    return {};
}

Result<std::vector<std::uint8_t>> Disk::EntryData(int side, const CatalogueEntry& entry) const {
    // Asked before the buffer is made, so that a damaged entry claiming nearly 4 GiB is refused
    // without allocating them.
    if (!Holds(side, entry)) return Failure{std::string(PastEndOfImageReason)};
    std::vector<std::uint8_t> data(entry.Length);
    if (Result<void> read = ReadEntry(side, entry, 0, data); !read) return Failure{read.Reason()};
    return data;
}

SideSummary Disk::Summary(int side) const {
    SideSummary summary;
    summary.Title = List(side, RootSector()).Title;
    summary.Space = format_->ReadSpace(Sectors(), Unit(side));
    // Files count at each step that shows one, while a directory step marked AlreadyEntered adds
    // nothing.
    Walk(side, [&](const WalkStep& step) {
        if (!IsDirectory(step.Entry)) {
            ++summary.Files;
        } else if (!step.AlreadyEntered) {
            ++summary.Directories;
        }
    });
    return summary;
}

}  // namespace nelkor
