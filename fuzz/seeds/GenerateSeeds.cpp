// Writes the seed images, one file each, into the folder given.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "SeedImages.h"

// The exit status is 2 when the argument count is wrong and 1 when an exception ends the run;
// seeds written before the exception stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const auto& seed : nelkor::fuzz::SeedImages()) fixtures::WriteFile(folder / seed.Name, seed.Bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
