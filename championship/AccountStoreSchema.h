// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account store's formats, by the user_version they carry. Version 1
// held the account keys only; version 2 adds the machine's settings;
// version 3 the recorded matches; version 4 the town each kept match was
// played on and every player's figures on each town. Each is read and written as it is: a
// store is brought to a later version only in the write transaction that
// first keeps what that version adds (a setting, a match), so a store with
// nothing new in it is still read by the builds that knew the earlier one.
// A new store starts at version 2.

namespace equilo::accountschema {

inline constexpr int kAccountsOnly = 1;
inline constexpr int kWithSettings = 2;
inline constexpr int kWithMatches = 3;
inline constexpr int kWithLevelFigures = 4;
inline constexpr int kNewest = kWithLevelFigures;

inline constexpr const char *kSetWithSettings = "PRAGMA user_version = 2";
inline constexpr const char *kSetWithMatches = "PRAGMA user_version = 3";
inline constexpr const char *kSetWithLevelFigures = "PRAGMA user_version = 4";

inline bool holdsAccounts(int version) { return version >= kAccountsOnly && version <= kNewest; }
inline bool holdsSettings(int version) { return version >= kWithSettings && version <= kNewest; }
inline bool holdsMatches(int version) { return version >= kWithMatches && version <= kNewest; }
inline bool holdsLevelFigures(int version) { return version >= kWithLevelFigures && version <= kNewest; }

// STRICT tables: the database itself refuses a value of a third type or an
// integer outside 32 bits, whatever wrote the file.
inline constexpr const char *kCreateAccountTables = R"sql(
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
)sql";

inline constexpr const char *kCreateSettingTable = R"sql(
CREATE TABLE setting (
    name TEXT NOT NULL PRIMARY KEY,
    data ANY NOT NULL,
    CHECK (typeof(data) = 'text'
           OR (typeof(data) = 'integer' AND data BETWEEN -2147483648 AND 2147483647))
) STRICT;
)sql";

// One row per kept match: the columns the lists show, and the replay's text
// (doc/replay-format.md). Ids are never reused, so a list still open in a
// window never names another match once its own was deleted.
inline constexpr const char *kCreateMatchTable = R"sql(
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
)sql";

// Version 4: each kept match names its town (LevelIdentity; empty when it
// was kept before and its replay named none the game could read), and each
// player has one row of figures per town he played. The best victory of each
// player on each town is never pruned, so that its replay can be watched.
inline constexpr const char *kAddLevelFigures = R"sql(
ALTER TABLE recorded_match ADD COLUMN level TEXT NOT NULL DEFAULT '';
CREATE INDEX recorded_match_by_level ON recorded_match(player, level, score);
CREATE TABLE level_figures (
    player             TEXT NOT NULL,
    level              TEXT NOT NULL,
    won                INTEGER NOT NULL CHECK (won IN (0, 1)),
    best_score         INTEGER NOT NULL CHECK (best_score BETWEEN -2147483648 AND 2147483647),
    shortest_win_ticks INTEGER CHECK (shortest_win_ticks IS NULL OR shortest_win_ticks >= 0),
    tries              INTEGER NOT NULL CHECK (tries BETWEEN 0 AND 2147483647),
    PRIMARY KEY (player, level)
) STRICT;
CREATE INDEX level_figures_by_level ON level_figures(level);
)sql";

} // namespace equilo::accountschema
