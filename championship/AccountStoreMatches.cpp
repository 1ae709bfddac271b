// SPDX-License-Identifier: GPL-3.0-or-later
// The account store's recorded matches: kept in the table of version 3,
// which a store of an earlier version gains with its first kept match.
#include "championship/AccountStore.h"

#include "championship/AccountStoreSchema.h"
#include "championship/AccountStoreStatement.h"

#include <cstdint>
#include <limits>

namespace equilo {

namespace {

namespace schema = accountschema;

// Writes finished matches with their replay text into the recorded_match table and reads them
// back, as lists or as single replays. Each read asks holdsMatches first, so a store without that
// table gives an empty answer instead of failing on the SQL. Writing goes through keepMatch, which
// upgrades the store, inserts the row and prunes the player's older rows in one transaction. The
// check state written there decides which rows compete for the limit and which may serve as a
// record's replay.
constexpr const char *kChecked = "checked";
constexpr const char *kRefused = "refused";

// A column that must hold a 32-bit number; anything else is a damaged row.
std::int32_t int32Column(const AccountStoreStatement &row, int column)
{
    // SQLite returns 64 bits, so the range is tested before the cast: 2147483647 passes, while
    // 2147483648 throws instead of turning negative.
    const std::int64_t value = row.integer(column);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw AccountStoreError("account store: a kept match holds a number out of range");
    return std::int32_t(value);
}

} // namespace

bool AccountStore::holdsMatches()
{
    if (!openExisting())
        return false;
    checkSchema(false); // again: a store refused once stays refused
    // The version alone answers: 3 and 4 have the table, 2 does not.
    return schema::holdsMatches(schemaVersion());
}

std::int64_t AccountStore::keepMatch(const StoredMatch &match, std::string_view replayText, int keepLast)
{
    // Inside a caller's transaction, such as the one ChampionshipStore opens around accounts and
    // match, this neither commits nor rolls back but rethrows and leaves both to the caller.
    // Committing here would split a save that must be whole.
    const bool ownTransaction = !db_.inTransaction();
    if (ownTransaction)
        beginWrite();
    try {
        // Comes before the insert, because the level column exists only from version 4, and inside
        // the transaction, so that a failed insert undoes the upgrade too.
        upgradeToNewest();
        const char *kind = match.refused ? kRefused : kChecked;
        AccountStoreStatement insert(
            db_, "INSERT INTO recorded_match(player, played_at, result, left_early, caught, score, "
                 "ticks, set_record, check_state, mismatch, replay, level) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        // A refused match gets set_record 0 even if its flag came in true, so it can be pruned
        // like the others. The mismatch text is stored for refused matches only.
        insert.bind(1, match.player)
            .bind(2, match.date)
            .bind(3, std::int64_t(storedMatchResult(match.match.result)))
            .bind(4, std::int64_t(match.match.leftEarly))
            .bind(5, std::int64_t(match.match.caught))
            .bind(6, std::int64_t(match.match.score))
            .bind(7, match.match.ticks)
            .bind(8, std::int64_t(match.setRecord && !match.refused))
            .bind(9, kind)
            .bind(10, match.refused ? std::string_view(match.mismatch) : std::string_view())
            .bind(11, replayText)
            .bind(12, std::string_view(match.level));
        insert.step();
        // Read straight after the insert: the value belongs to the connection, and a later insert
        // would replace it.
        const std::int64_t id = sqlite3_last_insert_rowid(db_.handle());

        // The player's best victory on each town stays too, for its table.
        AccountStoreStatement prune(db_, "DELETE FROM recorded_match "
                                         "WHERE player = ?1 AND check_state = ?2 AND set_record = 0 "
                                         "AND id NOT IN (SELECT id FROM recorded_match "
                                         "WHERE player = ?1 AND check_state = ?2 "
                                         "ORDER BY id DESC LIMIT ?3) "
                                         "AND id NOT IN (SELECT id FROM (SELECT id, row_number() "
                                         "OVER (PARTITION BY level ORDER BY score DESC, ticks, id) "
                                         "AS place FROM recorded_match WHERE player = ?1 "
                                         "AND check_state = 'checked' AND result = 0 "
                                         "AND level <> '') WHERE place = 1)");
        // The limit runs per player and check state, so refused matches never push out checked
        // ones. With keepLast 20 the 21st newest checked row goes, unless it set a record or is a
        // town's best. Victories on a town rank by score, then fewer ticks, then lower id: of 500
        // points in 900 ticks and 500 in 800, the second stays.
        prune.bind(1, match.player).bind(2, kind).bind(3, std::int64_t(keepLast));
        prune.step();
        if (ownTransaction)
            commit();
        return id;
    } catch (...) {
        if (ownTransaction)
            rollback();
        throw;
    }
}

std::vector<StoredMatch> AccountStore::storedMatches(std::string_view player, int limit)
{
    std::vector<StoredMatch> matches;
    if (!holdsMatches())
        return matches;
    // A version 3 table has no level column, so its query selects an empty text in that place.
    // Column 10 then exists either way and one loop reads both.
    const bool withLevels = schema::holdsLevelFigures(schemaVersion());
    AccountStoreStatement list(db_, withLevels
                                        ? "SELECT id, played_at, result, left_early, caught, score, "
                                          "ticks, set_record, check_state, mismatch, level "
                                          "FROM recorded_match WHERE player = ?1 "
                                          "ORDER BY id DESC LIMIT ?2"
                                        : "SELECT id, played_at, result, left_early, caught, score, "
                                          "ticks, set_record, check_state, mismatch, '' "
                                          "FROM recorded_match WHERE player = ?1 "
                                          "ORDER BY id DESC LIMIT ?2");
    list.bind(1, player).bind(2, std::int64_t(limit));
    while (list.step()) {
        StoredMatch &match = matches.emplace_back();
        match.id = list.integer(0);
        match.player = std::string(player);
        match.date = list.text(1);
        // A number that stands for no known result becomes None, while one outside 32 bits still
        // throws and ends the listing.
        match.match.result = matchResultFromStored(int32Column(list, 2)).value_or(MatchResult::None);
        match.match.leftEarly = list.integer(3) != 0;
        match.match.caught = int32Column(list, 4);
        match.match.score = int32Column(list, 5);
        match.match.ticks = list.integer(6);
        match.setRecord = list.integer(7) != 0;
        // Tested against 'checked', not 'refused', so an unexpected state would never pass as
        // checked.
        match.refused = list.text(8) != kChecked;
        match.mismatch = list.text(9);
        match.level = list.text(10);
    }
    return matches;
}

std::optional<std::string> AccountStore::matchReplayText(std::int64_t id)
{
    if (!holdsMatches())
        return std::nullopt;
    AccountStoreStatement read(db_, "SELECT replay FROM recorded_match WHERE id = ?1");
    read.bind(1, id);
    if (!read.step())
        return std::nullopt;
    return read.text(0);
}

std::optional<std::string> AccountStore::recordReplayText(std::string_view player, std::int32_t score)
{
    if (!holdsMatches())
        return std::nullopt;
    AccountStoreStatement read(db_, "SELECT replay FROM recorded_match "
                                    "WHERE player = ?1 AND set_record = 1 AND check_state = 'checked' "
                                    "AND score = ?2 ORDER BY id DESC LIMIT 1");
    // Pruning spares set_record rows, so a record's replay outlasts the limit. If the same score
    // was marked twice, the newest row wins.
    read.bind(1, player).bind(2, std::int64_t(score));
    if (!read.step())
        return std::nullopt;
    return read.text(0);
}

} // namespace equilo
