// Drawing saved screens and making their PNG files, as show -o and the
// viewer's Picture view do for one entry.
#include <benchmark/benchmark.h>

#include "ScreenMemory.h"
#include "views/PngFile.h"
#include "views/ScreenPicture.h"

namespace {

void BM_DrawTeletextPage(benchmark::State& state) {
    const std::vector<std::uint8_t> page = fixtures::TitlePage();
    for (auto _ : state) benchmark::DoNotOptimize(nelkor::RenderScreen(page, 7));
}
BENCHMARK(BM_DrawTeletextPage);

void BM_DrawBitmapScreen(benchmark::State& state) {
    const std::vector<std::uint8_t> screen = fixtures::RingsScreen();
    for (auto _ : state) benchmark::DoNotOptimize(nelkor::RenderScreen(screen, 1));
}
BENCHMARK(BM_DrawBitmapScreen);

void BM_PngOfTeletextPage(benchmark::State& state) {
    const nelkor::Picture picture = nelkor::RenderScreen(fixtures::TitlePage(), 7);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = nelkor::PngBytes(picture);
        size = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.SetLabel(std::to_string(size) + " bytes");
}
BENCHMARK(BM_PngOfTeletextPage);

}  // namespace
