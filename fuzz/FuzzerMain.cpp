// The libFuzzer entry point of one target, chosen at build time by
// NELKOR_FUZZ_TARGET.
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nelkor::fuzz::Target& target = nelkor::fuzz::FindTarget(NELKOR_FUZZ_TARGET);
    target.Run({data, size});
    return 0;
}
