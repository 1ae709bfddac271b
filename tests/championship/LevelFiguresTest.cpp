// SPDX-License-Identifier: GPL-3.0-or-later
// Each player's figures on each town in the machine's own store: counted
// with every kept match, merged when two copies share the store, the best
// victory's replay kept for the town's table, and a store of the format
// before them brought to them with everything it held counted.
#include "championship/LocalPlayers.h"

#include "championship/AccountStoreSchema.h"
#include "platform/ScriptedToolkit.h"

#include "tests/support/RawStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace equilo {
namespace {

using testing::RawStore;
using testing::TempFolder;

// Opened as binary so that line ends reach the tests as they stand in the file. A file that can't
// be opened gives an empty string, which replayOn would take for the random town.
std::string shippedLevel(const char *name)
{
    std::ifstream file(std::string(EQUILO_LEVELS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Read once, while the test program's globals are set up, and shared by the tests below; they copy
// these bytes and don't change them.
const std::string kSquare = shippedLevel("01-square.eqv");
const std::string kStreet = shippedLevel("02-street.eqv");

// value() throws when the bytes give no identity, so a level that can't be read ends the test here
// instead of being compared as some empty town.
LevelIdentity identityOf(const std::string &bytes)
{
    return levelIdentity(bytes, testing::catalogue()).value();
}

// A match on the level (empty bytes: the random town); n tells matches apart.
Replay replayOn(const std::string &levelBytes, MatchResult result, std::int32_t score,
                std::int64_t ticks, int n)
{
    Replay replay;
    replay.rulesVersion = "0.2.1";
    // Each n is a minute later in the date and a second later in the seed, so two matches with the
    // same result and score are still told apart.
    replay.date = replayDateText(1'765'800'000 + std::int64_t(n) * 60);
    replay.seed = 1'765'800'000 + n;
    if (!levelBytes.empty()) {
        replay.source = ReplayLevelSource::LevelFile;
        replay.levelBytes = levelBytes;
    }
    replay.match.result = result;
    // Leaving early is the match without a result, so the flag follows from None and the two can't
    // disagree.
    replay.match.leftEarly = result == MatchResult::None;
    replay.match.caught = result == MatchResult::Victory ? 3 : 1;
    replay.match.ticks = ticks;
    // A tick counts as 100 ms here: 300 ticks give 30000 ms.
    replay.match.elapsedMs = ticks * 100;
    replay.match.score = score;
    // The second key starts at n + 2, so it stays after the first one at 1 even for n = 0, and the
    // keys differ from match to match too.
    replay.keys = {{1, 39}, {std::int64_t(n) + 2, 38}};
    return replay;
}

// The verdict play() uses unless a step brings its own; a refused one is {false, text of the
// difference}.
const ReplayVerdict kHolds{true, ""};

// One running copy of the game on the shared store, knowing levels by the
// test catalogue.
struct GameCopy {
    explicit GameCopy(const std::filesystem::path &file) : handle(file, 2000)
    {
        // Set before logIn can register anybody, since registering hashes a password and the tests
        // do it many times.
        session.accounts.hashCost = PasswordHashCost::minimum();
        store.identifyLevelsWith(levelIdentifierOf(testing::catalogue()));
        store.loadAccounts(session.accounts);
    }
    // The order of these members matters: they are built from top to bottom, store from handle and
    // toolkit, players from session, store and toolkit. Moving one above what it is built from
    // would hand over an object not yet constructed.
    AccountStore handle;
    ScriptedToolkit toolkit;
    AccountsSession session;
    ChampionshipStore store{handle, toolkit};
    LocalPlayers players{session, store, toolkit};

    // Registers the login on first sight and logs in afterwards. The password is made from the
    // login, so a copy can enter an account that the other copy registered. A failed ASSERT leaves
    // only this helper; the test itself goes on.
    void logIn(const std::string &login)
    {
        if (players.knowsLogin(login))
            ASSERT_FALSE(players.logIn(login, "pw-" + login).has_value()) << login;
        else
            ASSERT_TRUE(players.registerPlayer(login, "pw-" + login)) << login;
    }
    // Plays as whoever logged in last on this copy. The outcome is taken from the replay, so the
    // two agree; debugVictory is set on the outcome alone and the replay handed over doesn't show
    // it.
    void play(const Replay &replay, const ReplayVerdict &verdict = kHolds, bool debugVictory = false)
    {
        FinishedMatch outcome = replay.match;
        outcome.debugVictory = debugVictory;
        players.applyRecordedMatch(outcome, replay, verdict);
    }
    LevelFigures figures(const std::string &login, const LevelIdentity &level)
    {
        for (const LevelProgressEntry &entry : players.levelProgress(login))
            if (entry.level == level)
                return entry.figures;
        // No entry for the town gives default figures, so a caller can't tell a town never tried
        // from an entry of zeros.
        return {};
    }
};

// replayOn leaves the player unset, while a replay read back from the store carries the login. The
// replay is taken by value, so the one in the caller's list stays without a name.
Replay named(Replay replay, const std::string &player)
{
    replay.player = player;
    return replay;
}

// GoogleTest builds the fixture anew for each test, so no store is seen by two tests. temp has to
// stay above file, whose path is made from it.
class LevelFiguresTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path file = temp.path() / "equilo" / "championship.db";
};

// Score and time are kept apart: Аня's figures on the square join 700 points from one win with 100
// ticks from another, while her kept replay is the 700-point win in 250 ticks.
TEST_F(LevelFiguresTest, TwoCopiesCountEveryTryAndKeepTheBestOfEachTown)
{
    const LevelIdentity square = identityOf(kSquare), street = identityOf(kStreet);
    const LevelIdentity random(kRandomTownIdentity);
    // Both copies are open before the first step, so what each loaded at its start is out of date
    // once the other has written; figures kept only in memory would lose tries here.
    GameCopy first(file), second(file);
    first.logIn("Аня");
    second.logIn("Борис");
    struct Step {
        GameCopy *copy;
        const char *login;
        Replay replay;
        ReplayVerdict verdict = kHolds;
        bool debugVictory = false;
    };
    // The square's file spelled with other line ends is the same town.
    std::string squareCrLf;
    // Gives bytes that differ from the shipped file and must still lead to the same identity; the
    // third step plays on them and its try is expected among the square's.
    for (const char c : kSquare)
        squareCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Step steps[] = {
        {&first, "Аня", replayOn(kSquare, MatchResult::Defeat, 0, 40, 1)},
        {&second, "Аня", replayOn(kSquare, MatchResult::Victory, 700, 300, 2)},
        {&first, "Аня", replayOn(squareCrLf, MatchResult::Victory, 700, 250, 3)},
        {&first, "Аня", replayOn(kSquare, MatchResult::Victory, 650, 100, 4)},
        {&second, "Аня", replayOn(kSquare, MatchResult::None, 0, 20, 5)},
        {&second, "Борис", replayOn(kSquare, MatchResult::Victory, 900, 400, 6)},
        {&first, "Борис", replayOn(kStreet, MatchResult::Tribunal, 0, 80, 7)},
        // Neither a refused replay nor the debug victory is a try.
        {&first, "Аня", replayOn(kStreet, MatchResult::Victory, 5000, 10, 8), {false, "caught 3, 2"}},
        {&second, "Аня", replayOn(kStreet, MatchResult::Victory, 5000, 10, 9), kHolds, true},
        {&second, "Аня", replayOn("", MatchResult::Victory, 300, 500, 10)},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.replay.date);
        // A copy changes players between steps: the first goes from Аня to Борис and back, so each
        // step logs in before it plays.
        step.copy->logIn(step.login);
        step.copy->play(step.replay, step.verdict, step.debugVictory);
    }
    for (GameCopy *copy : {&first, &second}) {
        // Best score 700 first won in 300 ticks, then 250: the shorter; 650
        // in 100 is no better score, but the shortest win.
        EXPECT_EQ(copy->figures("Аня", square), (LevelFigures{true, 700, 100, 5}));
        // Had either street win of Аня been counted, 5000 points in 10 ticks would stand here.
        EXPECT_EQ(copy->figures("Аня", street), LevelFigures{});
        EXPECT_EQ(copy->figures("Аня", random), (LevelFigures{true, 300, 500, 1}));
        EXPECT_EQ(copy->figures("Борис", square), (LevelFigures{true, 900, 400, 1}));
        EXPECT_EQ(copy->figures("Борис", street), (LevelFigures{false, 0, std::nullopt, 1}));

        const std::optional<LevelTable> table = copy->players.levelTable(square, 10);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->players, 2);
        ASSERT_EQ(table->rows.size(), 2u);
        EXPECT_EQ(table->rows[0].login, "Борис");
        EXPECT_EQ(table->rows[1].login, "Аня");
        // The limit cuts the rows: two players have figures on the square, one row comes back.
        EXPECT_EQ(copy->players.levelTable(square, 1).value().rows.size(), 1u);
        const LevelTable streetTable = copy->players.levelTable(street, 10).value();
        // Борис alone has a row. His tribunal is a try without a victory, so it has no shortest
        // time, and Аня's uncounted wins give her no row at all.
        EXPECT_EQ(streetTable.rows,
                  (std::vector<LevelTableRow>{{"Борис", {false, 0, std::nullopt, 1}}}));

        // The best run: the higher score, then the shorter of two equal ones.
        EXPECT_EQ(copy->players.levelRecordReplay("Аня", square), named(steps[2].replay, "Аня"));
        EXPECT_EQ(copy->players.levelRecordReplay("Борис", square), named(steps[5].replay, "Борис"));
        // Only a counted victory leaves a replay for the town, and neither player has one on the
        // street.
        EXPECT_FALSE(copy->players.levelRecordReplay("Аня", street));
        EXPECT_FALSE(copy->players.levelRecordReplay("Борис", street));
        // A failed write comes up as a message box and not as an exception, so the boxes have to
        // be looked through.
        for (const auto &box : copy->toolkit.boxes)
            EXPECT_NE(box.icon, BoxIcon::Error) << box.caption;
    }
}

// Ева leads with 800 points despite 900 ticks. Of the three with 500, Дан is ahead with 200 ticks,
// and Ада and Глеб, equal at 300, go by login. The two without a victory come last, again by
// login.
TEST_F(LevelFiguresTest, TheOrderOfATownsTableIsScoreThenTimeThenLogin)
{
    const LevelIdentity square = identityOf(kSquare);
    GameCopy copy(file);
    const struct {
        const char *login;
        MatchResult result;
        std::int32_t score;
        std::int64_t ticks;
    } plays[] = {
        {"Вера", MatchResult::Defeat, 0, 10},    {"Глеб", MatchResult::Victory, 500, 300},
        {"Ада", MatchResult::Victory, 500, 300}, {"Дан", MatchResult::Victory, 500, 200},
        {"Ева", MatchResult::Victory, 800, 900}, {"Бор", MatchResult::Defeat, 0, 5},
    };
    int n = 0;
    for (const auto &play : plays) {
        copy.logIn(play.login);
        copy.play(replayOn(kSquare, play.result, play.score, play.ticks, ++n));
    }
    std::vector<std::string> logins;
    const std::optional<LevelTable> table = copy.players.levelTable(square, 100);
    ASSERT_TRUE(table);
    for (const LevelTableRow &row : table->rows)
        logins.push_back(row.login);
    EXPECT_EQ(logins, (std::vector<std::string>{"Ева", "Дан", "Ада", "Глеб", "Бор", "Вера"}));
}

TEST_F(LevelFiguresTest, ATownsBestStaysWhenOlderMatchesArePruned)
{
    const LevelIdentity street = identityOf(kStreet);
    GameCopy copy(file);
    copy.logIn("Аня");
    // A record set elsewhere first, so that the town's best sets none.
    copy.play(replayOn("", MatchResult::Victory, 9000, 50, 0));
    const Replay best = replayOn(kStreet, MatchResult::Victory, 400, 120, 1);
    copy.play(best);
    // Plays kKeptMatchesPerPlayer + 5 defeats, enough to push both victories out of the newest
    // matches.
    for (int n = 2; n < 2 + kKeptMatchesPerPlayer + 5; ++n)
        copy.play(replayOn(kStreet, MatchResult::Defeat, 0, 30, n));
    EXPECT_EQ(copy.players.levelRecordReplay("Аня", street), named(best, "Аня"));
    // The victory and the defeats on this street; the opening match belongs to the random town.
    // Pruned matches stay counted.
    EXPECT_EQ(copy.figures("Аня", street).tries, 1 + kKeptMatchesPerPlayer + 5);
    // kKeptMatchesPerPlayer + 7 matches were played and 5 are gone: the newest stay, with room for
    // the two victories beside them.
    EXPECT_EQ(RawStore(file).integer("SELECT count(*) FROM recorded_match"), kKeptMatchesPerPlayer + 2);
}

// What a store of format 3 held, as the game of that format wrote it.
struct EarlierMatch {
    const char *player;
    MatchResult result;
    std::int32_t score;
    std::int64_t ticks;
    bool refused;
    std::string replay;
};

// Writes the row by SQL, past the store's own code, which would write it in today's format. The id
// is left to SQLite, so in an empty table the rows get 1, 2, 3 in the order of the calls.
void keepEarlier(RawStore &raw, const EarlierMatch &match)
{
    // An SQL string literal doubles its quotes: a'b becomes 'a''b'.
    const auto quoted = [](const std::string &text) {
        std::string out = "'";
        for (const char c : text)
            out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    };
    ASSERT_EQ(raw.exec("INSERT INTO recorded_match(player, played_at, result, left_early, caught, "
                       "score, ticks, set_record, check_state, mismatch, replay) VALUES (" +
                       quoted(match.player) + ", '2026-01-01T00:00:00Z', " +
                       std::to_string(storedMatchResult(match.result)) + ", " +
                       std::to_string(match.result == MatchResult::None) + ", 1, " +
                       std::to_string(match.score) + ", " + std::to_string(match.ticks) + ", 0, " +
                       (match.refused ? "'refused', 'differs'" : "'checked', ''") + ", " +
                       quoted(match.replay) + ")"),
              SQLITE_OK);
}

TEST_F(LevelFiguresTest, AStoreOfTheFormatBeforeIsCountedWithEverythingItHeldKept)
{
    const LevelIdentity square = identityOf(kSquare), street = identityOf(kStreet);
    // The fixture only names the path, so the folder must exist before the earlier store is made
    // in it.
    std::filesystem::create_directories(file.parent_path());
    testing::makeEarlierStore(file, accountschema::kWithMatches);
    {
        // Two accounts and a setting, as the earlier game kept them.
        GameCopy earlier(file);
        earlier.logIn("Аня");
        earlier.logIn("Борис");
    }
    RawStore raw(file);
    ASSERT_EQ(raw.exec("INSERT INTO setting VALUES ('Sound', 0)"), SQLITE_OK);
    // Marks the file as format 3 after the game copy above has written to it, so the upgrade
    // starts from that number.
    ASSERT_EQ(raw.exec("PRAGMA user_version = 3"), SQLITE_OK);
    // The replay always names Аня, even for the row kept under Борис. His 300 points are expected
    // on his own figures below, so counting must go by the row's player.
    const auto replayText = [](const std::string &level, MatchResult result, std::int32_t score,
                               std::int64_t ticks, int n) {
        return writeReplay(named(replayOn(level, result, score, ticks, n), "Аня"));
    };
    Replay debugWin = replayOn(kStreet, MatchResult::Victory, 990, 5, 5);
    // The row has no column for a debug victory and isn't refused, so this added key in the replay
    // is all that sets it apart from a common win.
    debugWin.keys.push_back({6, 19});
    const EarlierMatch kept[] = {
        {"Аня", MatchResult::Victory, 600, 200, false,
         replayText(kSquare, MatchResult::Victory, 600, 200, 1)},
        {"Аня", MatchResult::Defeat, 0, 50, false, replayText(kSquare, MatchResult::Defeat, 0, 50, 2)},
        {"Аня", MatchResult::None, 0, 10, false, replayText(kStreet, MatchResult::None, 0, 10, 3)},
        {"Аня", MatchResult::Victory, 999, 10, true,
         replayText(kStreet, MatchResult::Victory, 999, 10, 4)},
        {"Аня", MatchResult::Victory, 990, 5, false, writeReplay(debugWin)},
        {"Борис", MatchResult::Victory, 100, 90, false, "not a replay at all"},
        {"Борис", MatchResult::Victory, 300, 70, false,
         replayText("", MatchResult::Victory, 300, 70, 7)},
    };
    for (const EarlierMatch &match : kept)
        keepEarlier(raw, match);
    // Taken before any upgrade, to be compared with the same queries afterwards.
    const std::vector<std::string> before = raw.accountsAndSettings();
    const std::vector<std::string> matchesBefore = raw.texts(
        "SELECT quote(id) || player || result || score || ticks || check_state || replay "
        "FROM recorded_match ORDER BY id");

    {
        // A failed upgrade (the store held by another copy) changes nothing.
        ASSERT_EQ(raw.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        AccountStore blocked(file, 50);
        ScriptedToolkit toolkit;
        ChampionshipStore store(blocked, toolkit);
        store.identifyLevelsWith(levelIdentifierOf(testing::catalogue()));
        EXPECT_THROW(blocked.countLevelTry("Аня", square, {}), AccountStoreError);
        // Gives up the write lock taken by BEGIN IMMEDIATE; while it is held, no other connection
        // can write, and the upgrade below would fail as well.
        ASSERT_EQ(raw.exec("ROLLBACK"), SQLITE_OK);
        EXPECT_EQ(raw.version(), 3);
    }

    GameCopy copy(file);
    // Opening the store and reading from it don't upgrade it: in format 3 the towns' figures read
    // as empty, without an error.
    EXPECT_TRUE(copy.players.levelProgress("Аня").empty()) << "read before the upgrade";
    copy.logIn("Борис");
    copy.play(replayOn(kStreet, MatchResult::None, 0, 60, 8)); // left early: no account changes

    EXPECT_EQ(raw.version(), accountschema::kNewest);
    std::vector<std::string> after = raw.accountsAndSettings();
    EXPECT_EQ(after, before);
    // The match just played has been added as an eighth row, so only the first seven are compared.
    EXPECT_EQ(raw.texts("SELECT quote(id) || player || result || score || ticks || check_state || "
                        "replay FROM recorded_match WHERE id <= 7 ORDER BY id"),
              matchesBefore);

    // Rows 1 and 2: a victory with 600 points in 200 ticks and a defeat, so two tries.
    EXPECT_EQ(copy.figures("Аня", square), (LevelFigures{true, 600, 200, 2}));
    // Left early counts a try; the refused and the debug victory count nothing.
    EXPECT_EQ(copy.figures("Аня", street), (LevelFigures{false, 0, std::nullopt, 1}));
    // This try is the match played after the upgrade; the earlier store held none of his on the
    // street.
    EXPECT_EQ(copy.figures("Борис", street), (LevelFigures{false, 0, std::nullopt, 1}));
    // The unreadable replay keeps its row, without a town.
    EXPECT_EQ(copy.figures("Борис", LevelIdentity(kRandomTownIdentity)),
              (LevelFigures{true, 300, 70, 1}));
    EXPECT_EQ(raw.texts("SELECT level FROM recorded_match WHERE id = 6"),
              (std::vector<std::string>{""}));
    ASSERT_TRUE(copy.players.levelRecordReplay("Аня", square));
    EXPECT_EQ(copy.players.levelRecordReplay("Аня", square)->match.score, 600);
}

// The first victory is needed to create the row of figures: only then does the second one update
// it and set off the trigger.
TEST_F(LevelFiguresTest, ATryThatCannotBeCountedKeepsNeitherTheMatchNorTheResult)
{
    const LevelIdentity square = identityOf(kSquare);
    GameCopy copy(file);
    copy.logIn("Аня");
    copy.play(replayOn(kSquare, MatchResult::Victory, 600, 200, 1));
    RawStore raw(file);
    // The figures' write fails after the match and the account were written
    // in the same transaction, as a full disk or a killed process would.
    ASSERT_EQ(raw.exec("CREATE TRIGGER refused BEFORE UPDATE ON level_figures "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              SQLITE_OK);
    const std::vector<std::string> before = raw.accountsAndSettings();
    // Emptied so that the box looked at next can only come from the second match.
    copy.toolkit.boxes.clear();
    // Better than the first victory in both score and time, so a part that slipped through would
    // show in the account or the figures.
    copy.play(replayOn(kSquare, MatchResult::Victory, 900, 100, 2));
    ASSERT_FALSE(copy.toolkit.boxes.empty());
    EXPECT_EQ(copy.toolkit.boxes.back().caption, "Ошибка при записи в реестр");
    EXPECT_EQ(raw.accountsAndSettings(), before);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM recorded_match"), 1);
    EXPECT_EQ(copy.figures("Аня", square), (LevelFigures{true, 600, 200, 1}));
}

// The first copy is closed before the number is raised, and a new handle meets the changed file.
// Unlike format 3, which reads as empty, a newer format makes even reading throw.
TEST_F(LevelFiguresTest, AStoreOfANewerFormatIsRefusedUntouched)
{
    {
        GameCopy copy(file);
        copy.logIn("Аня");
        copy.play(replayOn(kSquare, MatchResult::Victory, 600, 200, 1));
    }
    RawStore raw(file);
    ASSERT_EQ(raw.exec("PRAGMA user_version = 9"), SQLITE_OK);
    const std::vector<std::string> before = raw.accountsAndSettings();
    AccountStore store(file);
    EXPECT_THROW(store.levelProgress("Аня"), AccountStoreError);
    EXPECT_THROW(store.countLevelTry("Аня", identityOf(kSquare), {}), AccountStoreError);
    EXPECT_EQ(raw.version(), 9);
    EXPECT_EQ(raw.accountsAndSettings(), before);
    // Still the one try from before the number was raised, so the refused call added nothing.
    EXPECT_EQ(raw.integer("SELECT tries FROM level_figures"), 1);
}

} // namespace
} // namespace equilo
