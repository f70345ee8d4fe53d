#include "model/Disk.h"

#include "formats/FormatRules.h"
#include "containers/ImageFile.h"

namespace nelkor {

Disk::Disk(DiskImage image, std::string_view name, std::optional<Layout> layout)
    : image_(std::move(image)), format_(DetectFormat(image_)), rules_(&RulesFor(format_)),
      layout_(ChooseLayout(image_, rules_->Tracks, name, layout, rules_->CheckLayout)) {}

Result<Disk> Disk::Open(const std::string& path, std::optional<Layout> layout) {
    Result<DiskImage> image = LoadImageFile(path);
    if (!image) return Failure{image.Reason()};
    return Disk(std::move(*image), path, layout);
}

Disk Disk::FromBytes(std::span<const std::uint8_t> bytes, std::string_view name, std::optional<Layout> layout) {
    return Disk(DiskImage::FromBytes(bytes), name, layout);
}

std::string_view Disk::FormatName() const { return rules_->Name; }

std::uint32_t Disk::RootSector() const { return rules_->RootSector; }

bool Disk::HasDirectories() const { return rules_->HasDirectories; }

SectorMap Disk::Map() const { return SectorMap(layout_.Chosen, rules_->Tracks); }

std::string Disk::RootPath(int side) const {
    std::string path = SeparateSides() > 1 ? ":" + std::to_string(DriveOf(side)) : "";
    if (!path.empty() && !rules_->RootName.empty()) path += ".";
    return path.append(rules_->RootName);
}

Listing Disk::List(int side, std::uint32_t sector) const { return rules_->Read(Sectors(), side, sector); }

bool Disk::Holds(int side, const CatalogueEntry& entry) const {
    return Sectors().Holds(side, entry.StartSector, entry.Length);
}

Result<std::vector<std::uint8_t>> Disk::EntryData(int side, const CatalogueEntry& entry) const {
    if (!Holds(side, entry)) return Failure{std::string(PastEndOfImageReason)};
    std::vector<std::uint8_t> data(entry.Length);
    Sectors().Read(side, entry.StartSector, data);
    return data;
}

HeldBytes Disk::HeldData(int side, const CatalogueEntry& entry) const {
    HeldBytes held;
    held.Bytes.resize(static_cast<std::size_t>(Sectors().HeldLength(side, entry.StartSector, entry.Length)));
    held.CutShort = held.Bytes.size() < entry.Length;
    Sectors().Read(side, entry.StartSector, held.Bytes);
    return held;
}

SideSummary Disk::Summary(int side) const {
    SideSummary summary;
    summary.Title = List(side, RootSector()).Title;
    summary.Space = rules_->ReadSpace(Sectors(), side);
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
