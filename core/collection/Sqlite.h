// The few pieces of SQLite's C interface that the index uses, held so that
// every handle is given back and every failure becomes a Failure: for the
// files of this room only.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Result.h"

namespace nelkor::sqlite {

// A prepared statement; reset and cleared before each use.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::span<const std::uint8_t> blob);
    Statement& BindNull(int index);
    template <typename T>
    Statement& Bind(int index, const std::optional<T>& value) {
        return value ? Bind(index, *value) : BindNull(index);
    }

    // A row (true), or the end (false); throws on failure.
    bool Step();
    // Runs it to its end.
    void Run();
    // Ready for new bindings.
    void Reset();

    bool IsNull(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;
    std::span<const std::uint8_t> Blob(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// SQLite's words for its last failure on db, as an exception the room's
// functions turn into a Failure.
[[noreturn]] void Throw(sqlite3* db);

// Runs statements that give no rows.
void Execute(sqlite3* db, std::string_view sql);

// Statements run in one transaction: committed by Commit, rolled back if it
// goes unfinished.
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    sqlite3* db_;
    bool open_ = true;
};

}  // namespace nelkor::sqlite
