// Which index a command reads or writes: the one --db names, else the
// user's own (collection/IndexDatabase.h, DefaultIndexPath).
#pragma once

#include <optional>
#include <string>

#include "collection/IndexDatabase.h"
#include "model/Result.h"

namespace nelkor::cli {

// The index opened; for writing, the user's data folder is made when
// missing. On failure, the reason is worded after the index's path.
struct OpenedIndex {
    std::string Path;
    Result<IndexDatabase> Index;
};
OpenedIndex OpenIndex(const std::optional<std::string>& named, IndexDatabase::Access access);

}  // namespace nelkor::cli
