/*
 * Builds one unit for each side the sector map counts as separate, its files counted from sector
 * 0.
 */
#include "formats/DiskFormat.h"

namespace nelkor {

std::vector<DiskUnit> OneUnitEachSide(const SectorReader& sectors) {
    std::vector<DiskUnit> units;
    for (int side = 0; side < sectors.Map().SeparateSides(); ++side) {
        units.push_back({std::to_string(DriveOfSide(side)), side, 0, 0});
    }
    return units;
}

}  // namespace nelkor
