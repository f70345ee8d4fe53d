#include "HostileImages.h"

#include <gtest/gtest.h>

#include "AdfsDirectory.h"
#include "CatalogueWalk.h"
#include "DfsCatalogue.h"

namespace hostile {

nelkor::Catalogue ReadAdfs(const Bytes& image, std::int32_t sector) {
    nelkor::Catalogue catalogue;
    nelkor::ReadAdfsDirectory(nelkor::DiskImage::FromBytes(image), sector, catalogue);
    return catalogue;
}

nelkor::Catalogue ReadDfs(const Bytes& image) {
    nelkor::Catalogue catalogue;
    nelkor::ReadDfsCatalogue(nelkor::DiskImage::FromBytes(image), catalogue);
    return catalogue;
}

std::int32_t Parent(const Bytes& image, std::int32_t sector) {
    return nelkor::ParentDirectory(nelkor::DiskImage::FromBytes(image), sector);
}

Bytes Cut(const Bytes& image, std::size_t length) {
    return Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length));
}

Bytes ZeroFilledCut(const Bytes& image, std::size_t length) {
    Bytes filled = Cut(image, length);
    filled.resize(image.size(), 0);
    return filled;
}

std::vector<WalkLine> Walk(const Bytes& image, char diskType) {
    std::vector<WalkLine> lines;
    nelkor::WalkCatalogue(nelkor::DiskImage::FromBytes(image), diskType,
                          [&](const nelkor::WalkStep& step) { lines.push_back({step.Path, step.AlreadyEntered}); });
    return lines;
}

void ExpectSameListing(const nelkor::Catalogue& actual, const nelkor::Catalogue& expected, const std::string& context) {
    EXPECT_EQ(actual.DiskTitle, expected.DiskTitle) << context;
    ASSERT_EQ(actual.EntryCount, expected.EntryCount) << context;
    for (int i = 0; i < actual.EntryCount; ++i) EXPECT_EQ(actual.Entries[i], expected.Entries[i]) << context << ", slot " << i;
}

}  // namespace hostile
