/*
 * Reads and writes an index database through the SQLite C API directly, so that tests can check or
 * prepare it without the code under test. Each call opens its own connection and closes it before
 * returning. A query that cannot be prepared comes back as a single row holding the reason, while
 * a failure to open, or to execute statements, throws.
 */
#include "IndexDump.h"

#include <sqlite3.h>

#include <stdexcept>

namespace collectiontest {
namespace {

// SQLite takes file names as UTF-8 on every platform, hence u8string. The caller must close the
// handle. A missing file is created.
sqlite3* Opened(const std::filesystem::path& database) {
    sqlite3* db = nullptr;
    const std::u8string path = database.u8string();
    if (sqlite3_open(reinterpret_cast<const char*>(path.c_str()), &db) != SQLITE_OK) {
        // A failed open can still hand back a handle, which has to be closed too.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database.string());
    }
    return db;
}

// The first column of each row of the query, as text; the reason alone
// when it fails.
std::vector<std::string> Rows(const std::filesystem::path& database, const char* sql) {
    sqlite3* db = Opened(database);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The text is copied at once, since the next step invalidates it. A NULL would give a
            // null pointer, so queries must not yield one.
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    } else {
        rows.emplace_back(sqlite3_errmsg(db));
    }
    // The statement goes before the connection, which cannot close while one is outstanding.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

}  // namespace

std::vector<std::string> DumpIndex(const std::filesystem::path& database) {
    // In SQL, joining text with NULL gives NULL, so ifnull keeps one empty column from wiping out
    // the row. The left joins keep a file without disks as one row, with "-" for its disk and
    // entry.
    return Rows(database,
        "SELECT f.path || '|' || f.size || '|' || f.modified || '|' || ifnull(hex(f.sha1), '-') || '|' || "
        "ifnull(f.problem, '-') || '|' || ifnull(d.name, '-') || '|' || ifnull(d.format, '') || '|' || "
        "ifnull(d.layout, '') || '|' || ifnull(d.title, '') || '|' || ifnull(d.boot_option, '') || '|' || "
        "ifnull(d.sectors, '') || '|' || ifnull(d.sectors_free, '') || '|' || ifnull(d.problems, '-') || '|' || "
        "ifnull(hex(d.sha1), '') || '|' || ifnull(e.path, '-') || '|' || ifnull(e.name, '') || '|' || "
        "ifnull(e.directory, '') || '|' || ifnull(e.load, '') || '|' || ifnull(e.exec, '') || '|' || "
        "ifnull(e.length, '') || '|' || ifnull(e.attributes, '') || '|' || ifnull(e.start_sector, '') || '|' || "
        "ifnull(e.inf_crc, '-') || '|' || ifnull(hex(e.sha1), '-')"
        " FROM files f LEFT JOIN disks d ON d.file_id = f.id LEFT JOIN entries e ON e.disk_id = d.id"
        " ORDER BY f.path, d.name, e.number");
}

std::vector<std::string> LookupsOf(const std::filesystem::path& database) {
    return Rows(database, "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name");
}

void ExecuteOn(const std::filesystem::path& database, const std::string& sql) {
    sqlite3* db = Opened(database);
    char* message = nullptr;
    const int status = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before it is freed, and the connection closed before the throw, so
    // neither leaks.
    const std::string reason = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (status != SQLITE_OK) throw std::runtime_error(reason);
}

}  // namespace collectiontest
