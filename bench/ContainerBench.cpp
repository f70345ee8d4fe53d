// Inflating a gzipped 200 KiB disk image against zlib's own uncompress of
// the same deflate data: what the gzip reader adds to the inflating itself
// (its header and trailer, the CRC-32, the bytes' block).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include <zlib.h>

#include "BenchImages.h"
#include "containers/Gzip.h"

namespace {

// The image as zlib's compress gives it (2-byte header, deflate data,
// Adler-32), and the same deflate data as a gzip member.
struct Compressed {
    fixtures::Bytes Zlib;
    fixtures::Bytes Gzip;
};

// A full 200 KiB DFS disk whose files hold what disks hold: two thirds
// BASIC programs, a third bytes that hardly compress (machine code, screens).
const fixtures::Bytes& DiskImage() {
    static const fixtures::Bytes image = [] {
        fixtures::Bytes disk = bench::FullDfsDisk();
        const fixtures::Bytes program = bench::BasicProgram();
        const std::size_t programsEnd = 0x200 + (disk.size() - 0x200) * 2 / 3;
        for (std::size_t at = 0x200; at < programsEnd; ++at) disk[at] = program[(at - 0x200) % program.size()];
        std::uint32_t state = 12345;
        for (std::size_t at = programsEnd; at < disk.size(); ++at) {
            state = state * 1103515245 + 12345;
            disk[at] = static_cast<std::uint8_t>(state >> 16);
        }
        return disk;
    }();
    return image;
}

const Compressed& DiskImageCompressed() {
    static const Compressed compressed = [] {
        const fixtures::Bytes& image = DiskImage();
        Compressed c;
        uLongf length = compressBound(static_cast<uLong>(image.size()));
        c.Zlib.resize(length);
        if (compress2(c.Zlib.data(), &length, image.data(), static_cast<uLong>(image.size()), Z_BEST_COMPRESSION) != Z_OK) {
            throw std::runtime_error("compress2 failed");
        }
        c.Zlib.resize(length);
        c.Gzip = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0x03};
        c.Gzip.insert(c.Gzip.end(), c.Zlib.begin() + 2, c.Zlib.end() - 4);
        const auto crc = static_cast<std::uint32_t>(crc32(0, image.data(), static_cast<uInt>(image.size())));
        fixtures::PutLittle(c.Gzip, c.Gzip.size(), crc, 4);
        fixtures::PutLittle(c.Gzip, c.Gzip.size(), static_cast<std::uint32_t>(image.size()), 4);
        return c;
    }();
    return compressed;
}

void BM_InflateGzip(benchmark::State& state) {
    const auto file = nelkor::BytesInMemory(DiskImageCompressed().Gzip);
    for (auto _ : state) {
        auto inflated = nelkor::InflateGzip(*file);
        if (!inflated || inflated->Bytes->Size() != DiskImage().size()) {
            state.SkipWithError("the gzip data did not inflate");
        }
        benchmark::DoNotOptimize(inflated);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DiskImage().size()));
}
BENCHMARK(BM_InflateGzip)->Name("BM_InflateGzip/200KiB");

// The reference: zlib's uncompress into a buffer of the image's size, made
// afresh each time as the gzip reader makes its own.
void BM_ZlibUncompress(benchmark::State& state) {
    const fixtures::Bytes& zlib = DiskImageCompressed().Zlib;
    const std::size_t size = DiskImage().size();
    for (auto _ : state) {
        std::vector<std::uint8_t> out(size);
        uLongf length = static_cast<uLongf>(out.size());
        if (uncompress(out.data(), &length, zlib.data(), static_cast<uLong>(zlib.size())) != Z_OK || length != size) {
            state.SkipWithError("uncompress failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DiskImage().size()));
}
BENCHMARK(BM_ZlibUncompress)->Name("BM_ZlibUncompress/200KiB");

}  // namespace
