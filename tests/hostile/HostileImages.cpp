/*
 * Reads fixture images through the library's disk model and hands back values that tests can
 * compare. Cut and ZeroFilledCut make two images that should read alike. The listing functions or
 * Walk then read both, and ExpectSameListing or plain equality compares the results.
 */
#include "HostileImages.h"

#include <gtest/gtest.h>

#include "model/Disk.h"

namespace hostile {

// The images are ADFS or DFS by their content; read linear, as their names say.
nelkor::Listing ReadAdfs(const Bytes& image, std::uint32_t sector) {
    return nelkor::Disk::FromBytes(image, "hostile.adf").List(0, sector);
}

nelkor::Listing ReadDfs(const Bytes& image) { return nelkor::Disk::FromBytes(image, "hostile.ssd").List(0, 0); }

// A listing without a parent pointer gives 0, just like a pointer that is 0.
std::uint32_t Parent(const Bytes& image, std::uint32_t sector) { return ReadAdfs(image, sector).Parent.value_or(0); }

Bytes Cut(const Bytes& image, std::size_t length) {
    // length must not exceed the image's size, or the end iterator would lie past the buffer.
    return Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes ZeroFilledCut(const Bytes& image, std::size_t length) {
    Bytes filled = Cut(image, length);
    filled.resize(image.size(), 0);
    return filled;
}

std::vector<WalkLine> Walk(const Bytes& image) {
    std::vector<WalkLine> lines;
    nelkor::Disk::FromBytes(image, "hostile.adf").Walk(0, [&](const nelkor::WalkStep& step) {
        lines.push_back({step.Path(), step.AlreadyEntered});
    });
    return lines;
}

void ExpectSameListing(const nelkor::Listing& actual, const nelkor::Listing& expected, const std::string& context) {
    EXPECT_EQ(actual.Title, expected.Title) << context;
    EXPECT_EQ(actual.Parent, expected.Parent) << context;
    // Stops here on a mismatch, since the loop indexes both lists by the first one's size.
    ASSERT_EQ(actual.Entries.size(), expected.Entries.size()) << context;
    for (std::size_t i = 0; i < actual.Entries.size(); ++i) {
        EXPECT_EQ(actual.Entries[i], expected.Entries[i]) << context << ", slot " << i;
    }
}

}  // namespace hostile
