#include "containers/ByteSource.h"

#include <gtest/gtest.h>

namespace {

// Reads of every length, inside, across the end and past it, each read
// byte as held or as 0x00, and the count of those held.
TEST(ByteSource, ReadsWhatItHoldsAndZerosPastIt) {
    const auto memory = nelkor::BytesInMemory({1, 2, 3, 4, 5, 6});
    const auto run = nelkor::BytesWithin(memory, 2, 6);  // 3 4 5 6, then two bytes past the memory's end
    struct Case {
        const char* what;
        nelkor::SharedBytes source;
        std::uint64_t pos;
        std::vector<std::uint8_t> expected;
        std::uint64_t held;
    };
    const Case cases[] = {
        {"memory, inside", memory, 1, {2, 3, 4}, 3},
        {"memory, across its end", memory, 4, {5, 6, 0, 0}, 2},
        {"memory, past its end", memory, 9, {0, 0}, 0},
        {"memory, nothing", memory, 2, {}, 0},
        {"memory, nothing at its end", memory, 6, {}, 0},
        {"a run, inside", run, 1, {4, 5}, 2},
        {"a run, past its source's end", run, 3, {6, 0, 0, 0}, 1},
        {"a run, nothing", run, 0, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out(c.expected.size(), 0xA5);
        EXPECT_EQ(c.source->Read(c.pos, out), c.held) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
    EXPECT_EQ(run->Size(), 6u);
}

}  // namespace
