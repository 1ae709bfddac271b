// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A second connection to a store's file, as another process (or another
// build of the game) would have, for preparing and inspecting it.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace equilo::testing {

class RawStore {
public:
    explicit RawStore(const std::filesystem::path &file)
    {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
            throw std::runtime_error("cannot open");
    }
    ~RawStore() { sqlite3_close(db_); }
    RawStore(const RawStore &) = delete;
    RawStore &operator=(const RawStore &) = delete;

    int exec(const std::string &sql)
    {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of the first row, -1 without a row.
    int integer(const std::string &sql)
    {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }
    int version() { return integer("PRAGMA user_version"); }
    bool hasSettingTable()
    {
        return integer("SELECT count(*) FROM sqlite_schema WHERE name = 'setting'") == 1;
    }

private:
    sqlite3 *db_ = nullptr;
};

} // namespace equilo::testing
