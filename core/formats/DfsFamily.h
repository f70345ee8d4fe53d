// The rows of the formats whose disks are DFS catalogues (DFS, and the
// double-density ones): one flat catalogue a side or volume, names that are
// whole paths, 18-bit addresses with the I/O processor's upper part. Each
// differs in its recognition, names, tracks, units and the shape of its
// catalogues.
#pragma once

#include "formats/DfsCatalogue.h"
#include "formats/DiskFormat.h"
#include "text/InfLine.h"

namespace nelkor {

// The unit's catalogue, in this shape; where the unit's catalogue lies
// outside the numbering its files count in (a volume's, in track 0), its
// sectors are not counted as used.
template <DfsCatalogueShape Shape>
Listing ReadUnitCatalogue(const SectorReader& sectors, const DiskUnit& unit, std::uint32_t) {
    return ReadDfsCatalogue(sectors, unit.Side, unit.Catalogue, Shape);
}
template <DfsCatalogueShape Shape, bool CatalogueCounted>
DiskSpace ReadUnitSpace(const SectorReader& sectors, const DiskUnit& unit) {
    return ReadDfsSpace(sectors, unit.Side, unit.Catalogue, Shape, CatalogueCounted);
}

struct DfsFamilyTraits {
    std::string_view Name;
    std::string_view Noun;
    FormatRecognition (*Recognise)(const ByteSource& bytes);
    std::span<const std::string_view> Extensions;
    std::span<const LayoutByName> LayoutNames;
    TrackShape Tracks;
    std::vector<DiskUnit> (*Units)(const SectorReader& sectors);
    std::string_view UnitWord = "drive";
    bool UnitsListedApart = false;
    bool OldRule = false;
};

template <DfsCatalogueShape Shape, bool CatalogueCounted>
constexpr DiskFormat DfsFamilyFormat(const DfsFamilyTraits& traits) {
    return DiskFormat{
        .Name = traits.Name,
        .Noun = traits.Noun,
        .Recognise = traits.Recognise,
        .NotRead = {},
        .Extensions = traits.Extensions,
        .LayoutNames = traits.LayoutNames,
        .Tracks = traits.Tracks,
        .CheckLayout = {},
        .Units = traits.Units,
        .UnitWord = traits.UnitWord,
        .UnitsListedApart = traits.UnitsListedApart,
        .RootSector = 0,
        .RootName = "",
        .WritePathPart = DfsPathPart,
        .HasDirectories = false,
        .Read = ReadUnitCatalogue<Shape>,
        .ReadSpace = ReadUnitSpace<Shape, CatalogueCounted>,
        .DirectoryMarked = nullptr,
        .InfAddress = DfsInfAddress,
        .Sidecar = {},
        .OldRule = traits.OldRule,
    };
}

}  // namespace nelkor
