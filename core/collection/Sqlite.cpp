/*
 * Wraps an SQLite statement and a transaction so that their destructors clean up, and turns
 * failing status codes into exceptions carrying SQLite's message. A statement is prepared once,
 * then bound, stepped and read a row at a time, and reset before its next use. Parameters count
 * from 1 and columns from 0, as in SQLite.
 */
#include "collection/Sqlite.h"

#include <stdexcept>

namespace nelkor::sqlite {

void Throw(sqlite3* db) { throw std::runtime_error(sqlite3_errmsg(db)); }

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // On failure SQLite leaves statement_ null, so a throw here, which skips the destructor, leaks
    // nothing.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) Throw(db);
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) Throw(db_);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before Step.
    if (sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        Throw(db_);
    }
    return *this;
}

Statement& Statement::Bind(int index, std::span<const std::uint8_t> blob) {
    if (sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(), SQLITE_TRANSIENT) != SQLITE_OK) Throw(db_);
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) Throw(db_);
    return *this;
}

bool Statement::Step() {
    const int status = sqlite3_step(statement_);
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    Throw(db_);
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    // The status ignored here repeats a failure that Step has already thrown. A reset keeps the
    // old bindings, so they are cleared separately, to NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The length is asked for after the text, so that it counts the UTF-8 bytes. NULL and empty
    // text both give an empty string; IsNull tells them apart.
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text),
                                                         static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::span<const std::uint8_t> Statement::Blob(int column) const {
    const void* blob = sqlite3_column_blob(statement_, column);
    // The span points into SQLite's own memory and holds until the next Step or Reset.
    return {static_cast<const std::uint8_t*>(blob), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

void Execute(sqlite3* db, std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view need not have.
    const std::string statements(sql);
    if (sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Throw(db);
}

// IMMEDIATE takes the write lock now, so a competing writer shows up here and not at a later
// statement.
Transaction::Transaction(sqlite3* db) : db_(db) { Execute(db, "BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    Execute(db_, "COMMIT");
    // Reached after a successful COMMIT; if that throws, the destructor still rolls back.
    open_ = false;
}

}  // namespace nelkor::sqlite
