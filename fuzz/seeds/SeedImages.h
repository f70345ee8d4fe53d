// Small disk images, built by the fixture code, from which the fuzzers start.
#pragma once

#include <string>
#include <vector>

#include "ImageBuilder.h"

namespace nelkor::fuzz {

struct SeedImage {
    std::string Name;
    fixtures::Bytes Bytes;
};

// Images of every shape the readers know: DFS and ADFS worked examples,
// full and 62-file catalogues, nested and looping directories, interleaved
// images, short and empty images, Opus DDOS volumes and the double-density
// DFS; and a MODE 7 page, for the pictures.
std::vector<SeedImage> SeedImages();

}  // namespace nelkor::fuzz
