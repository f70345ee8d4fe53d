// Opening image files and reading their root, and saving an entry: host
// file work, timed by the wall clock since reads and fsync wait on the system.
#include <benchmark/benchmark.h>

#include "formats/AdfsDirectory.h"
#include "BenchImages.h"
#include "model/Disk.h"
#include "model/Extraction.h"

namespace {

// The image is written once, before the timed loop, so the passes measure only opening and listing
// it. folder stays in scope until the function returns, after the last pass.
void OpenImageFile(benchmark::State& state, const fixtures::Bytes& bytes) {
    const fixtures::ScratchFolder folder;
    const auto path = (folder / "disk.adf").string();
    fixtures::WriteFile(path, bytes);
    // disk is local to the pass, so destroying it is timed along with opening it.
    for (auto _ : state) {
        const auto disk = nelkor::Disk::Open(path);
        if (!disk) state.SkipWithError("the image did not open");
        benchmark::DoNotOptimize(disk->List(0, disk->RootSector()));
    }
}
// BENCHMARK_CAPTURE evaluates the image expression whenever the benchmark function is called, not
// at registration, so building the image stays outside the timed loop.
BENCHMARK_CAPTURE(OpenImageFile, 640KiB, bench::FullFloppy())->Name("BM_OpenDisk/640KiB")->UseRealTime();
BENCHMARK_CAPTURE(OpenImageFile, 64MiB, bench::HardDisk())->Name("BM_OpenDisk/64MiB")->UseRealTime();

// The entry is looked up once, untimed. Every pass saves to the same path, so after a first
// successful save the later ones find a file already there.
void BM_SaveEntry(benchmark::State& state) {
    const auto disk = nelkor::Disk::FromBytes(bench::FullFloppy());
    const nelkor::CatalogueEntry picture = disk.List(0, nelkor::AdfsRootSector).Entries[bench::PictureSlot];
    const fixtures::ScratchFolder folder;
    const auto path = (folder / "Picture").string();
    for (auto _ : state) {
        if (!nelkor::SaveEntry(disk, 0, picture, path).Ok()) state.SkipWithError("the entry was not saved");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * picture.Length));
}
BENCHMARK(BM_SaveEntry)->Name("BM_SaveEntry/200KiB")->UseRealTime();

}  // namespace
