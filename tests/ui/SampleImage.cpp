// Writes the sample ADFS image that the screenshots show:
// nelkor-sample-image PATH
#include <cstdio>
#include <exception>

#include "SampleImages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nelkor-sample-image PATH\n");
        return 2;
    }
    try {
        fixtures::WriteFile(argv[1], uitest::SampleAdfsImage());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nelkor-sample-image: %s\n", error.what());
        return 1;
    }
    return 0;
}
