// Reading catalogues and forming their text lines, on images held in memory.
#include <benchmark/benchmark.h>

#include "formats/AdfsDirectory.h"
#include "BenchImages.h"
#include "model/Catalogue.h"
#include "model/Disk.h"

namespace {

void BM_ReadDfsCatalogue(benchmark::State& state) {
    const auto disk = nelkor::Disk::FromBytes(bench::FullDfsDisk());
    nelkor::Listing catalogue;
    for (auto _ : state) {
        catalogue = disk.List(0, 0);
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetLabel(std::to_string(catalogue.Entries.size()) + " entries");
}
BENCHMARK(BM_ReadDfsCatalogue);

void BM_ReadAdfsDirectory(benchmark::State& state) {
    const auto disk = nelkor::Disk::FromBytes(bench::FullFloppy());
    nelkor::Listing catalogue;
    for (auto _ : state) {
        catalogue = disk.List(0, nelkor::AdfsRootSector);
        benchmark::DoNotOptimize(catalogue);
    }
    state.SetLabel(std::to_string(catalogue.Entries.size()) + " entries");
}
BENCHMARK(BM_ReadAdfsDirectory);

nelkor::CatalogueEntry PictureEntry() {
    return nelkor::Disk::FromBytes(bench::FullFloppy()).List(0, nelkor::AdfsRootSector).Entries[bench::PictureSlot];
}

template <std::string (*Line)(const nelkor::CatalogueEntry&)>
void BM_TextLine(benchmark::State& state) {
    const nelkor::CatalogueEntry entry = PictureEntry();
    for (auto _ : state) benchmark::DoNotOptimize(Line(entry));
}
BENCHMARK(BM_TextLine<nelkor::ListLine>)->Name("BM_ListLine");
BENCHMARK(BM_TextLine<nelkor::DetailLine>)->Name("BM_DetailLine");

}  // namespace
