// The whole-tree walk of an ADFS disk, over trees of 1,000 to 10,000
// directories, with the cost per directory fitted to show it is linear.
#include <benchmark/benchmark.h>

#include "BenchImages.h"
#include "model/Disk.h"

namespace {

void BM_TreeWalk(benchmark::State& state) {
    const auto directories = static_cast<int>(state.range(0));
    const auto disk = nelkor::Disk::FromBytes(bench::DirectoryTree(directories));
    std::int64_t steps = 0;
    for (auto _ : state) {
        steps = 0;
        disk.Walk(0, [&](const nelkor::WalkStep& step) {
            benchmark::DoNotOptimize(step.Path().data());
            ++steps;
        });
    }
    state.SetComplexityN(directories);
    state.SetLabel(std::to_string(steps) + " entries");
}
BENCHMARK(BM_TreeWalk)->DenseRange(1000, 10000, 1000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
