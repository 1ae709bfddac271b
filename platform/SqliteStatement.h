// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One prepared SQLite statement of a store's database, finalized with its
// scope. Every value goes in through bind(), never into the SQL text; every
// failure is raised as the database's error (SqliteError unless the store
// names its own), its message led by the store's name.

#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace equilo {

class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase &database, const char *sql) : database_(database)
    {
        if (sqlite3_prepare_v2(database.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK)
            fail();
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, std::string_view text)
    {
        // An empty view may have no data at all, which SQLite would bind as NULL.
        check(sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), int(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    SqliteStatement &bindBlob(int index, std::string_view bytes)
    {
        // As for text: an empty blob, not NULL.
        check(sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : bytes.data(), int(bytes.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    SqliteStatement &bind(int index, std::int64_t value)
    {
        check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail();
    }
    // For running the statement again with new values.
    void reset() { sqlite3_reset(stmt_); }
    sqlite3_stmt *get() const { return stmt_; }

    // The column of the current row as text (empty for NULL).
    std::string text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, std::size_t(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    // The column's bytes as they are stored (empty for NULL or an empty blob).
    std::string blob(int column) const
    {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt_, column));
        return data ? std::string(data, std::size_t(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail();
    }
    [[noreturn]] void fail() const { database_.raise(sqlite3_errmsg(database_.handle())); }

    const SqliteDatabase &database_;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace equilo
