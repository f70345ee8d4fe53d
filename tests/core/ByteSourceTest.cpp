#include "containers/ByteSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteSource, ReadsTheBytesHeldThenZeros) {
    const nelkor::SharedBytes memory = nelkor::BytesInMemory({1, 2, 3, 4, 5});
    const nelkor::SharedBytes within = nelkor::BytesWithin(memory, 3, 4);
    struct Case {
        const char* what;
        const nelkor::ByteSource& source;
        std::uint64_t pos;
        std::size_t length;
        std::uint64_t held;
        Bytes bytes;
    };
    const Case cases[] = {
        {"inside", *memory, 1, 3, 3, {2, 3, 4}},
        {"across the end", *memory, 3, 4, 2, {4, 5, 0, 0}},
        {"past the end", *memory, 9, 2, 0, {0, 0}},
        {"nothing, inside", *memory, 2, 0, 0, {}},
        {"a run, across its source's end", *within, 0, 4, 2, {4, 5, 0, 0}},
        {"a run, past its own end", *within, 3, 3, 0, {0, 0, 0}},
        {"a run, nothing", *within, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        Bytes out(c.length, 0xA5);
        EXPECT_EQ(c.source.Read(c.pos, out), c.held) << c.what;
        EXPECT_EQ(out, c.bytes) << c.what;
    }
    EXPECT_EQ(within->Size(), 4u);
}

}  // namespace
