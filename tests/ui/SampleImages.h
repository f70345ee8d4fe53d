// Disk images for the window's tests.
#pragma once

#include "ImageBuilder.h"

namespace uitest {

// Sectors from which the sample's file data runs; every data byte is
// (position * 7 + 3) & 0xFF, so that saved bytes can be told apart.
constexpr std::uint32_t SampleDataSector = 30;

// An ADFS disk titled "Collectors disk". The root lists Games (a directory
// at sector 7), Utilities (sector 12), README, Loader and Runner (flagged E
// and D, so a file). Games lists Elite, Chess and Classics (sector 17);
// Classics lists Invaders; Utilities lists Editor.
fixtures::Bytes SampleAdfsImage();

// An ADFS disk whose root lists FILE0, FILE1 and so on: by default all 47
// entry slots in use.
fixtures::Bytes FullAdfsImage(int entries = 47);

}  // namespace uitest
