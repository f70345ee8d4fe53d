// Readings of fixture images, in forms that the hostile-image tables compare.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Catalogue.h"
#include "ImageBuilder.h"

namespace hostile {

using fixtures::Bytes;

nelkor::Listing ReadAdfs(const Bytes& image, std::uint32_t sector);
nelkor::Listing ReadDfs(const Bytes& image);
std::uint32_t Parent(const Bytes& image, std::uint32_t sector);

// The first length bytes of an image, and the same followed by zero bytes up
// to the whole image's size: what the readers must see in place of the cut.
Bytes Cut(const Bytes& image, std::size_t length);
Bytes ZeroFilledCut(const Bytes& image, std::size_t length);

// One step of the catalogue walk: the path, and whether the directory had
// been entered before.
struct WalkLine {
    std::string Path;
    bool Again = false;
    bool operator==(const WalkLine&) const = default;
};
std::vector<WalkLine> Walk(const Bytes& image);

// The same title and the same listed entries, reported with context.
void ExpectSameListing(const nelkor::Listing& actual, const nelkor::Listing& expected, const std::string& context);

}  // namespace hostile
