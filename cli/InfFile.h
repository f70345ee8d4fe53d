// The NAME.inf file that extract-all --inf writes beside each file: one line
//   NAME LOAD EXEC LENGTH[ L]
// the entry's name (trailing spaces removed, control characters as '_'), its
// load address, execution address and length as 8 upper-case hexadecimal
// digits each, and " L" when the entry is locked.
#pragma once

#include <string>
#include <string_view>

#include "Catalogue.h"

namespace nelkor::cli {

constexpr std::string_view InfSuffix = ".inf";

// The file's whole text, ended by a line feed.
std::string InfLine(const CatalogueEntry& entry);

}  // namespace nelkor::cli
