#include "collection/IndexDatabase.h"

#include <sqlite3.h>

#include <exception>
#include <utility>

#include "collection/FolderWalk.h"
#include "collection/IndexSchema.h"
#include "collection/Sqlite.h"
#include "collection/Wildcard.h"
#include "host/UserDataPlace.h"

namespace nelkor {
namespace {

// How long a connection waits for another's write to end before it fails.
constexpr int BusyMilliseconds = 10000;

// The pages a connection keeps in memory, as much as an index of a million
// entries takes whole, so that a scan's inserts into the indexes of names
// and hashes, which land all over them, find their pages there.
constexpr int CacheKiB = 256 * 1024;

// The write-ahead log is copied into the database once it holds this many
// pages (of 4 KiB): rarely during a scan, which writes the same pages of
// the indexes again and again.
constexpr int CheckpointPages = 16384;

int PragmaNumber(sqlite3* db, std::string_view pragma) {
    sqlite::Statement statement(db, "PRAGMA " + std::string(pragma));
    return statement.Step() ? static_cast<int>(statement.Integer(0)) : 0;
}

bool HasTables(sqlite3* db) {
    sqlite::Statement statement(db, "SELECT count(*) FROM sqlite_schema");
    return statement.Step() && statement.Integer(0) > 0;
}

// fs_match(pattern, text): the filing system's wildcards, for find.
void Match(sqlite3_context* context, int, sqlite3_value** values) {
    const auto text = [](sqlite3_value* value) {
        const unsigned char* bytes = sqlite3_value_text(value);
        return bytes == nullptr ? std::string_view()
                                : std::string_view(reinterpret_cast<const char*>(bytes),
                                                   static_cast<std::size_t>(sqlite3_value_bytes(value)));
    };
    sqlite3_result_int(context, WildcardMatches(text(values[0]), text(values[1])) ? 1 : 0);
}

// Brings the database up to this program's version, or says why it cannot.
Result<void> Settle(sqlite3* db, IndexDatabase::Access access) {
    const int version = PragmaNumber(db, "user_version");
    const int application = PragmaNumber(db, "application_id");
    const bool fresh = version == 0 && application == 0 && !HasTables(db);
    if (!fresh && application != IndexApplicationId) {
        return Failure{"this is an SQLite database, but no index of nelkor-disk"};
    }
    if (version > IndexSchemaVersion) {
        return Failure{"the index is of schema version " + std::to_string(version) + ", newer than this program's " +
                       std::to_string(IndexSchemaVersion) + "; use a newer nelkor-disk, or name another index with --db"};
    }
    if (version == IndexSchemaVersion) return {};
    if (access == IndexDatabase::Access::Read) {
        if (fresh) return Failure{"no index here yet; make one with nelkor-disk index"};
        return Failure{"the index is of schema version " + std::to_string(version) +
                       ", older than this program's; nelkor-disk index upgrades it"};
    }
    sqlite::Execute(db, "PRAGMA journal_mode = WAL");  // readers go on while a scan writes
    sqlite::Transaction upgrade(db);
    const auto steps = IndexSchemaSteps();
    for (int step = version; step < IndexSchemaVersion; ++step) sqlite::Execute(db, steps[static_cast<std::size_t>(step)]);
    sqlite::Execute(db, "PRAGMA application_id = " + std::to_string(IndexApplicationId));
    sqlite::Execute(db, "PRAGMA user_version = " + std::to_string(IndexSchemaVersion));
    upgrade.Commit();
    return {};
}

}  // namespace

Result<IndexDatabase> IndexDatabase::Open(const std::string& path, Access access) {
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string reason = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        if (access == Access::Read && !std::filesystem::exists(HostPath(path))) {
            reason = "no index here yet; make one with nelkor-disk index";
        }
        sqlite3_close(db);
        return Failure{reason};
    }
    IndexDatabase database(db, path);
    try {
        sqlite3_busy_timeout(db, BusyMilliseconds);
        sqlite::Execute(db, "PRAGMA synchronous = NORMAL");
        sqlite::Execute(db, "PRAGMA cache_size = " + std::to_string(-CacheKiB));
        sqlite::Execute(db, "PRAGMA wal_autocheckpoint = " + std::to_string(CheckpointPages));
        if (sqlite3_create_function(db, "fs_match", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Match, nullptr,
                                    nullptr) != SQLITE_OK) {
            sqlite::Throw(db);
        }
        Result<void> settled = Settle(db, access);
        if (!settled) return Failure{settled.Reason()};
    } catch (const std::exception& failure) {
        return Failure{failure.what()};
    }
    return database;
}

IndexDatabase::IndexDatabase(IndexDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

IndexDatabase& IndexDatabase::operator=(IndexDatabase&& other) noexcept {
    if (this != &other) {
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

IndexDatabase::~IndexDatabase() { sqlite3_close(db_); }

Result<std::string> DefaultIndexPath() {
    const Result<std::filesystem::path> folder = UserDataFolder();
    if (!folder) return Failure{folder.Reason()};
    return Utf8Path(*folder / "nelkor-disk" / "index.sqlite");
}

}  // namespace nelkor
