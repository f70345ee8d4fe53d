// The rows of the table, each defined in its format's module.
#pragma once

#include "formats/DiskFormat.h"

namespace nelkor::rows {

extern const DiskFormat Dfs;
extern const DiskFormat Adfs;
extern const DiskFormat OpusDdos;
extern const DiskFormat DoubleDensityDfs;
extern const DiskFormat AdfsD;

}  // namespace nelkor::rows
