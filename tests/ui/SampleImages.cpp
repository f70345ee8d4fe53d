/*
 * Builds ADFS images in memory and returns their bytes. The sample is made in order: the root with
 * the whole image, then each subdirectory at the sector its parent's entry names, then the data
 * pattern.
 */
#include "SampleImages.h"

#include <string>

namespace uitest {

using fixtures::AdfsSlot;

fixtures::Bytes SampleAdfsImage() {
    fixtures::Bytes image = fixtures::AdfsImage("Collectors disk",
                                                {
                                                    {"Games", "DLR", 0, 0, 0x500, 7},
                                                    {"Utilities", "DLR", 0, 0, 0x500, 12},
                                                    {"README", "WR", 0, 0, 300, 30},
                                                    {"Loader", "LWR", 0x1900, 0x8023, 0x400, 32},
                                                    {"Runner", "EDLR", 0x3000, 0x3000, 0x200, 34},
                                                },
                                                53 * 256);
    // The number after the name is the parent's sector: 2 for the root, and 7 for Classics, which
    // lies in Games.
    fixtures::PutAdfsDirectory(image, 7, "Games", 2,
                               {
                                   {"Elite", "WR", 0x1100, 0x1100, 0x900, 36},
                                   {"Chess", "WR", 0x1900, 0x1900, 0x200, 46},
                                   {"Classics", "DLR", 0, 0, 0x500, 17},
                               });
    fixtures::PutAdfsDirectory(image, 12, "Utilities", 2, {{"Editor", "LWR", 0x8000, 0x8000, 0x300, 49}});
    fixtures::PutAdfsDirectory(image, 17, "Classics", 7, {{"Invaders", "WR", 0x2000, 0x2000, 0x100, 48}});
    // Starts at byte 30 * 256 = 7680 so that the directories below stay intact. The first data
    // byte is 3, the next 10.
    for (std::size_t i = SampleDataSector * 256; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

// All entries share sector 7, so the image needs only eight sectors however many are listed.
fixtures::Bytes FullAdfsImage(int entries) {
    std::vector<AdfsSlot> slots;
    for (int i = 0; i < entries; ++i) slots.push_back({"FILE" + std::to_string(i), "WR", 0, 0, 16, 7});
    return fixtures::AdfsImage("Full root", slots, 8 * 256);
}
}  // namespace uitest
