// An index of a collection, an SQLite database: opened for the scan, which
// makes or upgrades it, or for the questions, which read it while a scan
// may be writing.
#pragma once

#include <optional>
#include <string>

#include "model/Result.h"

struct sqlite3;

namespace nelkor {

class IndexDatabase {
public:
    enum class Access { Write, Read };

    // Write: made when missing, upgraded when of an older version. Read:
    // it must exist and be of this version. Either refuses a database of a
    // newer version, or one that is no index, saying so by the path.
    static Result<IndexDatabase> Open(const std::string& path, Access access);

    IndexDatabase(IndexDatabase&& other) noexcept;
    IndexDatabase& operator=(IndexDatabase&& other) noexcept;
    IndexDatabase(const IndexDatabase&) = delete;
    IndexDatabase& operator=(const IndexDatabase&) = delete;
    ~IndexDatabase();

    const std::string& Path() const { return path_; }
    // For the scan and the queries of this room.
    sqlite3* Handle() const { return db_; }

private:
    IndexDatabase(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

    sqlite3* db_ = nullptr;
    std::string path_;
};

// Where the index is kept unless --db names another: nelkor-disk/index.sqlite
// in the user's data folder (host/UserDataPlace.h), or why the environment
// names no such folder.
Result<std::string> DefaultIndexPath();

}  // namespace nelkor
