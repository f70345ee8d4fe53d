/*
 * Settles which path the index lives at, prepares the folder where needed and opens the database,
 * with failures returned inside the result rather than reported here.
 */
#include "IndexPlace.h"

#include <system_error>

#include "collection/FolderWalk.h"

namespace nelkor::cli {

OpenedIndex OpenIndex(const std::optional<std::string>& named, IndexDatabase::Access access) {
    Result<std::string> path = named ? Result<std::string>(*named) : DefaultIndexPath();
    if (!path) return {"index", Failure{"no place for it: " + path.Reason() + "; name one with --db"}};
    // A path given with --db gets no folder made for it, nor does reading.
    if (!named && access == IndexDatabase::Access::Write) {
        std::error_code error;
        std::filesystem::create_directories(HostPath(*path).parent_path(), error);
        if (error) return {*path, Failure{error.message()}};
    }
    return {*path, IndexDatabase::Open(*path, access)};
}

}  // namespace nelkor::cli
