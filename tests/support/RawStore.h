// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A second connection to a store's file, as another process (or another
// build of the game) would have, for preparing and inspecting it.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace equilo::testing {

// Opens a separate SQLite handle on a store's file and runs plain SQL through it, so a test can
// prepare or inspect the stored data without going through the game's own code. integer() and
// texts() each prepare, step and finalize one statement, and the snapshot, version and table
// checks are built on those two. makeEarlierStore() uses exec() to build an older format one
// script at a time, stopping at the version asked for.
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
        // Hands back SQLite's result code instead of raising, so the caller compares it with
        // SQLITE_OK. The text may hold several statements; they run in order and stop at the first
        // one that fails.
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // The first column of the first row, -1 without a row.
    int integer(const std::string &sql)
    {
        sqlite3_stmt *statement = nullptr;
        // SQL that does not compile leaves the statement null; stepping it then yields no row, so
        // the result is -1, and finalizing null does nothing. A NULL in the first column reads as
        // 0.
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    }
    // The first column of every row, as text.
    std::vector<std::string> texts(const std::string &sql)
    {
        sqlite3_stmt *statement = nullptr;
        std::vector<std::string> rows;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite owns this text and may drop it at the next step, so it is copied into rows at
            // once. An SQL NULL comes as a null pointer and is listed as "<null>".
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            rows.emplace_back(text ? text : "<null>");
        }
        sqlite3_finalize(statement);
        return rows;
    }
    // Every row of the account and settings tables, exactly as stored.
    std::vector<std::string> accountsAndSettings()
    {
        // quote() writes each value as an SQL literal, which keeps its type visible: the text 5
        // gives '5' and the integer 5 gives 5. The fixed order lets two snapshots be compared row
        // by row.
        std::vector<std::string> rows = texts(
            "SELECT 'key ' || quote(id) || ' ' || quote(path) FROM registry_key ORDER BY id");
        for (const std::string &row :
             texts("SELECT 'value ' || quote(key_id) || ' ' || quote(name) || ' ' || quote(data) "
                   "FROM registry_value ORDER BY key_id, name"))
            rows.push_back(row);
        // Format 1 has no setting table, so its snapshot ends with the registry values.
        if (hasSettingTable())
            for (const std::string &row : texts("SELECT 'setting ' || quote(name) || ' ' || quote(data) "
                                                "FROM setting ORDER BY name"))
                rows.push_back(row);
        return rows;
    }
    int version() { return integer("PRAGMA user_version"); }
    bool hasSettingTable()
    {
        // count(*) returns a row even when nothing matches, so a missing table gives 0 and the
        // answer is false.
        return integer("SELECT count(*) FROM sqlite_schema WHERE name = 'setting'") == 1;
    }

private:
    sqlite3 *db_ = nullptr;
};

// The account store exactly as an earlier format made it (1: the account
// tables alone; 2: and the settings; 3: and the kept matches), spelled out here because those
// formats are fixed whatever the code makes today.
inline void makeEarlierStore(const std::filesystem::path &file, int version)
{
    RawStore raw(file);
    // A failed assertion records the failure and returns from this void function without raising.
    // In a STRICT table an ANY column keeps the type it is given, so the CHECK is what limits data
    // to text and 32-bit integers.
    ASSERT_EQ(raw.exec(R"sql(
        PRAGMA journal_mode = WAL;
        CREATE TABLE registry_key (
            id   INTEGER PRIMARY KEY,
            path TEXT NOT NULL COLLATE NOCASE UNIQUE
        ) STRICT;
        CREATE TABLE registry_value (
            key_id INTEGER NOT NULL REFERENCES registry_key(id) ON DELETE CASCADE,
            name   TEXT NOT NULL COLLATE NOCASE,
            data   ANY NOT NULL,
            CHECK (typeof(data) = 'text'
                   OR (typeof(data) = 'integer' AND data BETWEEN -2147483648 AND 2147483647)),
            PRIMARY KEY (key_id, name)
        ) STRICT;
        PRAGMA user_version = 1;
    )sql"),
              SQLITE_OK);
    // Each script ends by setting user_version, so stopping between scripts leaves a complete
    // older store: version 2 runs two scripts and returns at the next check with user_version 2.
    if (version == 1)
        return;
    ASSERT_EQ(raw.exec(R"sql(
        CREATE TABLE setting (
            name TEXT NOT NULL PRIMARY KEY,
            data ANY NOT NULL,
            CHECK (typeof(data) = 'text'
                   OR (typeof(data) = 'integer' AND data BETWEEN -2147483648 AND 2147483647))
        ) STRICT;
        PRAGMA user_version = 2;
    )sql"),
              SQLITE_OK);
    if (version == 2)
        return;
    // Reached for each version other than 1 and 2.
    ASSERT_EQ(raw.exec(R"sql(
        CREATE TABLE recorded_match (
            id          INTEGER PRIMARY KEY AUTOINCREMENT,
            player      TEXT NOT NULL,
            played_at   TEXT NOT NULL,
            result      INTEGER NOT NULL CHECK (result BETWEEN -1 AND 2),
            left_early  INTEGER NOT NULL CHECK (left_early IN (0, 1)),
            caught      INTEGER NOT NULL CHECK (caught BETWEEN -2147483648 AND 2147483647),
            score       INTEGER NOT NULL CHECK (score BETWEEN -2147483648 AND 2147483647),
            ticks       INTEGER NOT NULL CHECK (ticks >= 0),
            set_record  INTEGER NOT NULL CHECK (set_record IN (0, 1)),
            check_state TEXT NOT NULL CHECK (check_state IN ('checked', 'refused')),
            mismatch    TEXT NOT NULL,
            replay      TEXT NOT NULL
        ) STRICT;
        CREATE INDEX recorded_match_by_player ON recorded_match(player, id);
        PRAGMA user_version = 3;
    )sql"),
              SQLITE_OK);
}

} // namespace equilo::testing
