// Writes the image that bench/compare hands to the programs: floppy.adf, the
// 640 KiB ADFS floppy whose root holds the 200 KiB file $.Picture.
#include <exception>
#include <filesystem>
#include <iostream>

#include "BenchImages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-bench-images FOLDER\n";
        return 2;
    }
    try {
        fixtures::WriteFile(std::filesystem::path(argv[1]) / "floppy.adf", bench::FullFloppy());
    } catch (const std::exception& error) {
        std::cerr << "write-bench-images: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
