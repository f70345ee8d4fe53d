// Reading catalogues and forming their text lines, on images held in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "formats/AdfsDirectory.h"
#include "BenchImages.h"
#include "model/Catalogue.h"
#include "model/Disk.h"

namespace {

// The image is built and opened before the loop, so only List is timed. The listing is declared
// outside so that the label can count its entries afterwards.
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

// The reference for the one above: the same directory's bytes, already in
// memory, decoded into the same listing by a plain loop with no reader
// between them and the image.
[[gnu::noinline]] nelkor::Listing FlatAdfsDecode(const std::uint8_t* directory) {
    // Lowest byte first, so it goes from the last byte down: 00 19 00 00 gives 0x1900.
    const auto number = [](const std::uint8_t* at, int count) {
        std::uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i) value = (value << 8) | at[i];
        return value;
    };
    const auto text = [](const std::uint8_t* at, std::size_t width, std::string& field) {
        // Sized for the widest field, the title; a wider one needs more room here.
        char characters[19];
        std::size_t length = 0;
        // Ends at a carriage return, a zero or the full width. The top bit is masked off first
        // because in a slot's name it carries an attribute.
        for (; length < width && (at[length] & 0x7F) != 0x0D && (at[length] & 0x7F) != 0; ++length) {
            characters[length] = static_cast<char>(at[length] & 0x7F);
        }
        field.assign(characters, length);
    };
    nelkor::Listing listing;
    text(directory + 0x4D9, 19, listing.Title);
    listing.Parent = number(directory + 0x4D6, 3);
    // Goes through all 47 slots and keeps the last one in use, so an empty slot in between does
    // not end the listing. Slot i starts at 5 + 26 * i, and its first byte is zero when it is
    // empty.
    std::size_t used = 0;
    for (std::size_t i = 0; i < 47; ++i) {
        if (directory[5 + 26 * i] != 0) used = i + 1;
    }
    listing.Entries.resize(used);
    for (std::size_t i = 0; i < used; ++i) {
        const std::uint8_t* slot = directory + 5 + 26 * i;
        nelkor::CatalogueEntry& entry = listing.Entries[i];
        text(slot, 10, entry.Name);
        entry.LoadAddress = number(slot + 10, 4);
        entry.ExecAddress = number(slot + 14, 4);
        entry.Length = number(slot + 18, 4);
        entry.StartSector = number(slot + 22, 3);
        char letters[5];
        std::size_t count = 0;
        // The order of this list sets the order of the letters: top bits on bytes 0, 2 and 3 give
        // "DLR". Five attributes at most fill letters exactly.
        for (const auto& [byte, letter] : {std::pair{4, 'E'}, {3, 'D'}, {2, 'L'}, {1, 'W'}, {0, 'R'}}) {
            if (slot[byte] & 0x80) letters[count++] = letter;
        }
        entry.Attributes.assign(letters, count);
    }
    return listing;
}

void BM_FlatAdfsDecoder(benchmark::State& state) {
    const fixtures::Bytes image = bench::FullFloppy();
    // Points into image, which must therefore stay alive and unchanged during the loop.
    const std::uint8_t* directory = image.data() + nelkor::AdfsRootSector * 256;
    nelkor::Listing catalogue;
    for (auto _ : state) {
        catalogue = FlatAdfsDecode(directory);
        benchmark::DoNotOptimize(catalogue);
    }
    // Checked after the loop and so not timed: the comparison of the two timings means something
    // only if both readers give the same listing.
    const nelkor::Listing read = nelkor::Disk::FromBytes(image).List(0, nelkor::AdfsRootSector);
    if (catalogue.Title != read.Title || catalogue.Parent != read.Parent || catalogue.Entries != read.Entries) {
        state.SkipWithError("the flat decoder read the directory otherwise");
    }
    state.SetLabel(std::to_string(catalogue.Entries.size()) + " entries");
}
BENCHMARK(BM_FlatAdfsDecoder);

nelkor::CatalogueEntry PictureEntry() {
    // The entry is copied out before the temporary listing is destroyed.
    return nelkor::Disk::FromBytes(bench::FullFloppy()).List(0, nelkor::AdfsRootSector).Entries[bench::PictureSlot];
}

// The function is a template argument, so each instance calls a line function known at compile
// time, not one through a pointer held at run time.
template <std::string (*Line)(const nelkor::CatalogueEntry&)>
void BM_TextLine(benchmark::State& state) {
    const nelkor::CatalogueEntry entry = PictureEntry();
    for (auto _ : state) benchmark::DoNotOptimize(Line(entry));
}
// The name replaces the template expression in the report.
BENCHMARK(BM_TextLine<nelkor::ListLine>)->Name("BM_ListLine");
BENCHMARK(BM_TextLine<nelkor::DetailLine>)->Name("BM_DetailLine");

}  // namespace
