#include "IndexPlace.h"

#include <system_error>

#include "collection/FolderWalk.h"

namespace nelkor::cli {

OpenedIndex OpenIndex(const std::optional<std::string>& named, IndexDatabase::Access access) {
    std::optional<std::string> path = named ? named : DefaultIndexPath();
    if (!path) {
        return {"index", Failure{"no place for it: neither XDG_DATA_HOME nor HOME is set; name one with --db"}};
    }
    if (!named && access == IndexDatabase::Access::Write) {
        std::error_code error;
        std::filesystem::create_directories(HostPath(*path).parent_path(), error);
        if (error) return {*path, Failure{error.message()}};
    }
    return {*path, IndexDatabase::Open(*path, access)};
}

}  // namespace nelkor::cli
