// Reading catalogues and forming their text lines, on images held in memory.
#include <benchmark/benchmark.h>

#include "AdfsDirectory.h"
#include "BenchImages.h"
#include "Catalogue.h"
#include "DfsCatalogue.h"

namespace {

void BM_ReadDfsCatalogue(benchmark::State& state) {
    const auto image = nelkor::DiskImage::FromBytes(bench::FullDfsDisk());
    nelkor::Catalogue catalogue;
    for (auto _ : state) {
        nelkor::ReadDfsCatalogue(image, catalogue);
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetLabel(std::to_string(catalogue.EntryCount) + " entries");
}
BENCHMARK(BM_ReadDfsCatalogue);

void BM_ReadAdfsDirectory(benchmark::State& state) {
    const auto image = nelkor::DiskImage::FromBytes(bench::FullFloppy());
    nelkor::Catalogue catalogue;
    for (auto _ : state) {
        nelkor::ReadAdfsDirectory(image, nelkor::AdfsRootSector, catalogue);
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetLabel(std::to_string(catalogue.EntryCount) + " entries");
}
BENCHMARK(BM_ReadAdfsDirectory);

nelkor::CatalogueEntry PictureEntry() {
    const auto image = nelkor::DiskImage::FromBytes(bench::FullFloppy());
    nelkor::Catalogue catalogue;
    nelkor::ReadAdfsDirectory(image, nelkor::AdfsRootSector, catalogue);
    return catalogue.Entries[bench::PictureSlot];
}

template <std::string (*Line)(const nelkor::CatalogueEntry&)>
void BM_TextLine(benchmark::State& state) {
    const nelkor::CatalogueEntry entry = PictureEntry();
    for (auto _ : state) benchmark::DoNotOptimize(Line(entry));
}
BENCHMARK(BM_TextLine<nelkor::ListLine>)->Name("BM_ListLine");
BENCHMARK(BM_TextLine<nelkor::DetailLine>)->Name("BM_DetailLine");

}  // namespace
