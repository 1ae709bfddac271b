// SPDX-License-Identifier: GPL-3.0-or-later
// The account store's figures of each player on each town (version 4), and
// the upgrade that brings a store of an earlier version to them with every
// account, setting and kept match it holds.
#include "championship/AccountStore.h"

#include "championship/AccountStoreSchema.h"
#include "championship/AccountStoreStatement.h"

#include <cstdint>
#include <exception>
#include <limits>

namespace equilo {

namespace {

namespace schema = accountschema;

// Keeps one row of figures per player and town, and fills them in from matches kept before the
// figures existed. countLevelTry first calls upgradeToNewest, which on an older store adds the
// tables and lets countKeptMatches call countLevelTry again for the kept matches that count. That
// nested call finds the version already raised and the transaction already open, so it only counts
// its try. The reading methods ask holdsLevelFigures first and give no figures or replay for an
// older or absent store; they never upgrade it.
std::int32_t int32Of(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw AccountStoreError("account store: a town's figures hold a number out of range");
    return std::int32_t(value);
}

// Columns won, best_score, shortest_win_ticks, tries from first on.
LevelFigures figuresOf(const AccountStoreStatement &row, int first)
{
    // levelProgress selects the level in column 0 and passes first = 1, so won is column 1 and
    // tries column 4.
    LevelFigures figures;
    figures.won = row.integer(first) != 0;
    figures.bestScore = int32Of(row.integer(first + 1));
    if (sqlite3_column_type(row.get(), first + 2) != SQLITE_NULL)
        figures.shortestWinTicks = row.integer(first + 2);
    figures.tries = int32Of(row.integer(first + 3));
    return figures;
}

} // namespace

bool AccountStore::holdsLevelFigures()
{
    if (!openExisting())
        return false;
    checkSchema(false); // again: a store refused once stays refused
    return schema::holdsLevelFigures(schemaVersion());
}

// Opens no transaction: the caller must hold one, so that a failure at any step takes back the
// tables, the version and the figures together.
void AccountStore::upgradeToNewest()
{
    const int version = schemaVersion();
    if (version >= schema::kNewest)
        return;
    // What the store holds stays as it is; only the new tables and the new
    // column are added.
    if (version == schema::kAccountsOnly)
        exec(schema::kCreateSettingTable);
    if (!schema::holdsMatches(version))
        exec(schema::kCreateMatchTable);
    exec(schema::kAddLevelFigures);
    // Before the count: countLevelTry calls this method again, and only the raised version makes
    // it return at once.
    exec(schema::kSetWithLevelFigures);
    countKeptMatches();
}

void AccountStore::countKeptMatches()
{
    // The version is already raised, so upgradeToNewest will not come here again: the reader must
    // be set before the first write that upgrades.
    if (!keptLevelReader_)
        return; // the kept matches stay without a town
    // The ids are gathered first and the list is closed, because the loop updates the table that
    // the list walks.
    std::vector<std::int64_t> ids;
    {
        AccountStoreStatement list(db_, "SELECT id FROM recorded_match "
                                        "WHERE check_state = 'checked' ORDER BY id");
        while (list.step())
            ids.push_back(list.integer(0));
    }
    AccountStoreStatement read(db_, "SELECT player, result, left_early, score, ticks, replay "
                                    "FROM recorded_match WHERE id = ?1");
    AccountStoreStatement name(db_, "UPDATE recorded_match SET level = ?2 WHERE id = ?1");
    for (const std::int64_t id : ids) {
        read.reset();
        read.bind(1, id);
        if (!read.step())
            continue;
        std::optional<KeptMatchLevel> kept;
        try {
            kept = keptLevelReader_(read.text(5));
        } catch (const std::exception &) {
            // A replay the game cannot read now keeps its row, without a town.
        }
        if (!kept || kept->level.empty())
            continue;
        name.reset();
        name.bind(1, id).bind(2, std::string_view(kept->level));
        name.step();
        FinishedMatch match;
        // A stored result with no known meaning becomes None, and such a match is counted below
        // only if it was left early.
        match.result = matchResultFromStored(read.integer(1)).value_or(MatchResult::None);
        match.leftEarly = read.integer(2) != 0;
        match.score = int32Of(read.integer(3));
        match.ticks = read.integer(4);
        if (kept->counts && (match.result != MatchResult::None || match.leftEarly))
            countLevelTry(read.text(0), kept->level, match);
    }
}

void AccountStore::countLevelTry(std::string_view player, std::string_view level,
                                 const FinishedMatch &match)
{
    // A call from countKeptMatches or inside a caller's transaction neither commits nor rolls
    // back; whoever opened the transaction does.
    const bool ownTransaction = !db_.inTransaction();
    if (ownTransaction)
        beginWrite();
    try {
        upgradeToNewest();
        const bool won = match.result == MatchResult::Victory;
        // In the update, plain names are the old row and excluded is the new try. A loss stores 0,
        // 0, NULL, 1; a win of 40 in 900 ticks makes it 1, 40, 900, 2; a win of 30 in 800 makes it
        // 1, 40, 800, 3, so the two bests may come from different matches. The cap on tries keeps
        // them in the range int32Of accepts.
        AccountStoreStatement count(
            db_, "INSERT INTO level_figures(player, level, won, best_score, shortest_win_ticks, tries) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, 1) ON CONFLICT(player, level) DO UPDATE SET "
                 "best_score = CASE WHEN excluded.won = 1 AND (won = 0 OR excluded.best_score > "
                 "best_score) THEN excluded.best_score ELSE best_score END, "
                 "shortest_win_ticks = CASE WHEN excluded.won = 1 AND (shortest_win_ticks IS NULL "
                 "OR excluded.shortest_win_ticks < shortest_win_ticks) "
                 "THEN excluded.shortest_win_ticks ELSE shortest_win_ticks END, "
                 "won = max(won, excluded.won), tries = min(tries + 1, 2147483647)");
        count.bind(1, player)
            .bind(2, level)
            .bind(3, std::int64_t(won))
            .bind(4, std::int64_t(won ? match.score : 0));
        if (won)
            count.bind(5, match.ticks);
        count.step();
        if (ownTransaction)
            commit();
    } catch (...) {
        if (ownTransaction)
            rollback();
        throw;
    }
}

std::vector<LevelProgressEntry> AccountStore::levelProgress(std::string_view player)
{
    std::vector<LevelProgressEntry> progress;
    if (!holdsLevelFigures())
        return progress;
    AccountStoreStatement list(db_, "SELECT level, won, best_score, shortest_win_ticks, tries "
                                    "FROM level_figures WHERE player = ?1");
    list.bind(1, player);
    while (list.step())
        progress.push_back({list.text(0), figuresOf(list, 1)});
    return progress;
}

LevelTable AccountStore::levelTable(std::string_view level, int limit)
{
    LevelTable table;
    table.level = std::string(level);
    if (!holdsLevelFigures())
        return table;
    // Counts every player of the town, not just the rows returned: 12 players and a limit of 10
    // give players 12 and 10 rows. Inside one beginRead snapshot both queries see the same state.
    AccountStoreStatement players(db_, "SELECT count(*) FROM level_figures WHERE level = ?1");
    players.bind(1, level);
    players.step();
    table.players = players.integer(0);
    AccountStoreStatement list(db_, "SELECT player, won, best_score, shortest_win_ticks, tries "
                                    "FROM level_figures WHERE level = ?1 "
                                    "ORDER BY won DESC, best_score DESC, "
                                    "shortest_win_ticks ASC NULLS LAST, player LIMIT ?2");
    list.bind(1, level).bind(2, std::int64_t(limit));
    while (list.step())
        table.rows.push_back({list.text(0), figuresOf(list, 1)});
    return table;
}

std::optional<std::string> AccountStore::levelBestReplayText(std::string_view player,
                                                             std::string_view level)
{
    if (!holdsLevelFigures())
        return std::nullopt;
    // Equal scores go to the fewer ticks, then to the lower id. This reads the kept matches, not
    // the figures, so it can find nothing for a town whose figures show a win.
    AccountStoreStatement read(db_, "SELECT replay FROM recorded_match "
                                    "WHERE player = ?1 AND level = ?2 AND level <> '' "
                                    "AND check_state = 'checked' AND result = 0 "
                                    "ORDER BY score DESC, ticks, id LIMIT 1");
    read.bind(1, player).bind(2, level);
    if (!read.step())
        return std::nullopt;
    return read.text(0);
}

} // namespace equilo
