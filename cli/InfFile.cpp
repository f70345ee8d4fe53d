#include "InfFile.h"

#include <cstdio>

#include "Catalogue.h"
#include "HostNames.h"

namespace nelkor::cli {

std::string InfLine(const CatalogueEntry& entry) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %08X %08X %08X", entry.LoadAddress, entry.ExecAddress, entry.Length);
    const bool locked = entry.Attributes.find('L') != std::string::npos;
    return WithoutControlCharacters(PathPart(entry.Name)) + numbers + (locked ? " L" : "") + "\n";
}

}  // namespace nelkor::cli
