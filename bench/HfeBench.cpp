// Reading HFE recordings of whole double-sided discs into their sectors,
// against a plain pass over the same bytes: the file read through its byte
// source and every byte added up.
#include <benchmark/benchmark.h>

#include "BenchImages.h"
#include "containers/HfeRecording.h"

namespace {

// The source is wrapped once, outside the loop, so a pass times the decoding alone.
void ReadRecording(benchmark::State& state, const fixtures::Bytes& file) {
    const nelkor::SharedBytes source = nelkor::BytesInMemory(file);
    for (auto _ : state) {
        const nelkor::Result<nelkor::RecordedDisk> disk = nelkor::ReadHfeRecording(*source);
        // A recording that decodes with problems counts as a failure too, so no rate is given for
        // a partial read. SkipWithError does not leave the loop by itself, hence the break.
        if (!disk || !disk->Problems.empty()) {
            state.SkipWithError("the recording did not read cleanly");
            break;
        }
        benchmark::DoNotOptimize(disk->Sides.front().Image.data());
    }
    // The rate counts bytes of the recording, not of the decoded sectors, which makes it
    // comparable with PassOverRecording.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void PassOverRecording(benchmark::State& state, const fixtures::Bytes& file) {
    const nelkor::SharedBytes source = nelkor::BytesInMemory(file);
    std::vector<std::uint8_t> block(64 * 1024);
    for (auto _ : state) {
        unsigned sum = 0;
        // Only the bytes that Read reports are added, so a short last block does not count
        // leftovers of the one before. A file of 150,000 bytes is read at 0, 65,536 and 131,072,
        // the last giving 18,928.
        for (std::uint64_t at = 0; at < source->Size(); at += block.size()) {
            const std::uint64_t read = source->Read(at, block);
            for (std::uint64_t i = 0; i < read; ++i) sum += block[i];
        }
        // Without a use of sum the compiler could drop the adding altogether.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

BENCHMARK_CAPTURE(ReadRecording, DFS_FM, bench::DfsRecording())->Name("BM_ReadHfeRecording/DFS_FM");
BENCHMARK_CAPTURE(PassOverRecording, DFS_FM, bench::DfsRecording())->Name("BM_PassOverRecording/DFS_FM");
BENCHMARK_CAPTURE(ReadRecording, ADFS_L_MFM, bench::AdfsLRecording())->Name("BM_ReadHfeRecording/ADFS_L_MFM");
BENCHMARK_CAPTURE(PassOverRecording, ADFS_L_MFM, bench::AdfsLRecording())->Name("BM_PassOverRecording/ADFS_L_MFM");

}  // namespace
