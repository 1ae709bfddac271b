// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded matches in the machine's own store: a checked one counts as a
// plain result always did and is kept with its replay, a refused one is kept
// aside and counts nothing, the oldest go while records stay, and a damaged
// or unreachable store gives nothing after its box.
#include "championship/LocalPlayers.h"

#include "platform/ScriptedToolkit.h"

#include "tests/support/AsUnprivileged.h"
#include "tests/support/RawStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace equilo {
namespace {

using testing::RawStore;
using testing::TempFolder;

// Plays made-up matches through LocalPlayers and checks what each leaves behind. A GameCopy ties
// an account session, a store handle and a scripted toolkit together; logIn has to come before
// play for a match to be kept. Results are then looked at from several sides: the boxes shown, the
// totals in memory, the totals a new copy loads from the file, the list of recent matches, and the
// rows RawStore reads with plain SQL. RawStore also damages or locks the file to bring about
// failures.
const std::string kStoreError =
    "Возможно, требуются права администратора\nСоветую сообщить об ошибке автору программы";
const std::string kRecordText =
    "Вы поставили рекорд!\nОн будет внесён в таблицу\nлокального чемпионата.";
// Both failures show the text of kStoreError; the caption alone tells a failed read from a failed
// write.
constexpr const char *kReadError = "Ошибка при чтении реестра";
constexpr const char *kWriteError = "Ошибка при записи в реестр";

// A replay as the game window hands it over; n tells matches apart.
Replay replayOf(std::int32_t result, std::int32_t score, int n)
{
    Replay replay;
    replay.rulesVersion = "0.2.1";
    // Each n lies a minute after the one before, so dates tell matches apart and follow the order
    // of n. The SQL checks below look matches up by this date.
    replay.date = replayDateText(1'765'800'000 + std::int64_t(n) * 60);
    replay.seed = 1'765'800'000 + n;
    // Odd matches are played on a level file with bytes of their own; even ones keep the default
    // source, which the store lists as level 'random'.
    if (n % 2) {
        replay.source = ReplayLevelSource::LevelFile;
        replay.levelBytes = "a level's bytes\nline " + std::to_string(n) + "\n";
    }
    replay.match.result = MatchResult(result);
    // A negative result stands for leaving early. A case that wants no outcome without a leaving
    // has to clear the flag itself.
    replay.match.leftEarly = result < 0;
    // A match that is not won still has one caught, so the tests can see that only victories add
    // to the caught total.
    replay.match.caught = result == 0 ? 3 : 1;
    // A larger n is also a longer match: n = 2 gives 102 ticks and 10200 ms. Among victories of
    // equal score the smallest n is therefore the shortest.
    replay.match.ticks = 100 + n;
    replay.match.elapsedMs = replay.match.ticks * 100;
    replay.match.score = score;
    replay.keys = {{1, 39}, {1, 38}, {7, 32}};
    return replay;
}

// Takes the outcome from the replay itself, so the two agree even for a doctored match. Whether
// the match counts is then left to the verdict passed beside them.
FinishedMatch outcomeOf(const Replay &replay)
{
    return {replay.match.result, replay.match.caught, replay.match.score, false, false};
}

// The text of a verdict says what did not match and ends up in the mismatch column; a verdict that
// holds has none.
const ReplayVerdict kHolds{true, ""};

// One running copy of the game on the shared store.
struct GameCopy {
    // Tests that lock the store pass a short timeout, so that a blocked write gives up after 50 ms
    // instead of two seconds.
    explicit GameCopy(const std::filesystem::path &file, int busyTimeoutMs = 2000)
        : handle(file, busyTimeoutMs)
    {
        // The cheapest hash keeps the many registrations quick. It is set before any account is
        // added here.
        session.accounts.hashCost = PasswordHashCost::minimum();
        store.loadAccounts(session.accounts);
    }
    // Members are built in the order they are declared: store takes handle and toolkit, and
    // players takes session, store and toolkit, so each must stay below what it uses.
    AccountStore handle;
    ScriptedToolkit toolkit;
    AccountsSession session;
    ChampionshipStore store{handle, toolkit};
    LocalPlayers players{session, store, toolkit};

    // Registers the player here, or logs him in when this copy knows him.
    void logIn(const std::string &login)
    {
        // The password is derived from the login, so any copy can log in a player whom another
        // copy registered. A failed assertion leaves this method only, not the test that called
        // it.
        if (players.knowsLogin(login))
            ASSERT_FALSE(players.logIn(login, "pw-" + login).has_value()) << login;
        else
            ASSERT_TRUE(players.registerPlayer(login, "pw-" + login)) << login;
    }
    void play(const Replay &replay, const ReplayVerdict &verdict = kHolds)
    {
        players.applyRecordedMatch(outcomeOf(replay), replay, verdict);
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto &box : toolkit.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // Looks at the newest box only, and is false when there is none. Boxes pile up over the life
    // of a copy, so tests clear them before the step they are about.
    bool lastBoxIs(const char *caption) const
    {
        return !toolkit.boxes.empty() && toolkit.boxes.back().text == kStoreError &&
               toolkit.boxes.back().caption == caption && toolkit.boxes.back().icon == BoxIcon::Error;
    }
};

// The window hands replays over without a player and loadReplay returns them with one, so expected
// values need the name added. The argument is a copy; the caller's replay keeps its empty name.
Replay named(Replay replay, const std::string &player)
{
    replay.player = player;
    return replay;
}

// The player's totals as a fresh start of the game loads them.
PlayerTotals storedTotals(const std::filesystem::path &file, const std::string &login)
{
    GameCopy fresh(file);
    const Account *account = fresh.session.accounts.find(login);
    // ASSERT_NE cannot be used in a function that returns a value, so the missing account is
    // reported here and empty totals are returned below.
    EXPECT_NE(account, nullptr) << login;
    return account ? account->totals : PlayerTotals{};
}

// Gives each test a store path inside a folder that does not exist yet, so a test can also see
// that nothing was created. file is built from temp and has to be declared after it.
class LocalPlayersTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::filesystem::path file = temp.path() / "equilo" / "championship.db";
    int count(const std::string &where)
    {
        return RawStore(file).integer("SELECT count(*) FROM recorded_match WHERE " + where);
    }
};

TEST_F(LocalPlayersTest, ACheckedMatchCountsAsAResultAlwaysDidAndIsKeptWithItsReplay)
{
    struct Case {
        const char *name;
        Replay replay;
        std::vector<std::string> boxTexts;
        bool setRecord;
        PlayerTotals totals; // caught, victories, defeats, tribunals, score; 500 before
    };
    const Case cases[] = {
        {"victory with a record", replayOf(0, 900, 1), {"ПОБЕДА", kRecordText}, true, {3, 1, 0, 0, 900}},
        {"victory below the record", replayOf(0, 400, 2), {"ПОБЕДА"}, false, {3, 1, 0, 0, 500}},
        {"defeat", replayOf(1, 0, 3), {"Поражение"}, false, {0, 0, 1, 0, 500}},
        {"tribunal", replayOf(2, 0, 4), {"Трибунал"}, false, {0, 0, 0, 1, 500}},
        {"left with Esc", replayOf(-1, 0, 5), {}, false, {0, 0, 0, 0, 500}},
        // No outcome and not left (the window closed under the match): kept
        // as it was, not turned into a leaving.
        {"no outcome",
         [] {
             Replay replay = replayOf(-1, 0, 6);
             replay.match.leftEarly = false;
             return replay;
         }(),
         {},
         false,
         {0, 0, 0, 0, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A store of its own for each case, so no record or match carries over from the case
        // before.
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        GameCopy copy(path);
        copy.logIn("Аня");
        // The record to beat is written to the store as well as held in memory. A victory with 900
        // then raises it, while one with 400 leaves 500 standing.
        copy.session.current->totals.score = 500;
        ASSERT_TRUE(copy.store.saveAccounts(copy.session.accounts));

        copy.play(c.replay); // as the window hands it over: without the player's name
        EXPECT_EQ(copy.boxTexts(), c.boxTexts);
        EXPECT_EQ(copy.session.current->totals, c.totals);
        EXPECT_EQ(storedTotals(path, "Аня"), c.totals);

        const std::vector<ReplaySummary> list = copy.players.recentMatches("Аня");
        ASSERT_EQ(list.size(), 1u);
        const ReplaySummary &summary = list[0];
        EXPECT_EQ(summary.player, "Аня");
        EXPECT_EQ(summary.date, c.replay.date);
        EXPECT_EQ(summary.match.result, c.replay.match.result);
        EXPECT_EQ(summary.match.leftEarly, c.replay.match.leftEarly);
        EXPECT_EQ(summary.match.caught, c.replay.match.caught);
        EXPECT_EQ(summary.match.score, c.replay.match.score);
        EXPECT_EQ(summary.match.ticks, c.replay.match.ticks);
        EXPECT_EQ(summary.setRecord, c.setRecord);
        EXPECT_EQ(summary.check, ReplayCheckState::Checked);
        // A second copy on the same file shows that the replay comes from the store and not from
        // the memory of the copy that played it.
        GameCopy another(path);
        EXPECT_EQ(another.players.loadReplay(summary.id), named(c.replay, "Аня"));
        EXPECT_TRUE(another.players.recentMatches("Борис").empty());
        EXPECT_TRUE(another.toolkit.boxes.empty());
    }
}

TEST_F(LocalPlayersTest, ARefusedMatchIsKeptAsideAndCountsNothing)
{
    GameCopy copy(file);
    copy.logIn("Аня");
    const Replay doctored = replayOf(0, 99'999, 1);
    copy.play(doctored, {false, "score 99999 is more than 9000 seconds allow"});
    // Not even the victory box appears: the verdict is looked at before the outcome is announced.
    EXPECT_TRUE(copy.toolkit.boxes.empty());
    EXPECT_EQ(copy.session.current->totals, PlayerTotals{});
    EXPECT_EQ(storedTotals(file, "Аня"), PlayerTotals{});

    const std::vector<ReplaySummary> list = copy.players.recentMatches("Аня");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].check, ReplayCheckState::Refused);
    EXPECT_FALSE(list[0].setRecord);
    EXPECT_EQ(list[0].match.score, 99'999);
    EXPECT_EQ(RawStore(file).texts("SELECT mismatch FROM recorded_match"),
              std::vector<std::string>{"score 99999 is more than 9000 seconds allow"});
    EXPECT_EQ(copy.players.loadReplay(list[0].id), named(doctored, "Аня")); // for inspection
    EXPECT_FALSE(copy.players.recordReplay("Аня"));
}

TEST_F(LocalPlayersTest, EachPlayerKeepsTheLastHundredMatchesAndEveryRecord)
{
    GameCopy copy(file);
    copy.logIn("Борис");
    // His three matches must outlast all of hers, which shows that old matches are dropped per
    // player and not over the whole store.
    for (int n = 0; n < 3; ++n)
        copy.play(replayOf(1, 0, n));
    copy.logIn("Аня");
    // Scores of 5000 and more, all refused. Had any of them become her record, the 100 and 200
    // below would set none.
    for (int n = 0; n < 103; ++n)
        copy.play(replayOf(0, 5000 + n, n), {false, "caught 3, the replay catches 2"});
    // Two early records, then matches that set none.
    const Replay records[] = {replayOf(0, 100, 1000), replayOf(0, 200, 1001)};
    for (const Replay &record : records)
        copy.play(record);
    // Matches 1002 to 1104: the 52 even ones are victories on the random town, the 51 odd ones
    // defeats on level files. Their 150 points stay below the record of 200.
    for (int n = 0; n < 103; ++n)
        copy.play(replayOf(n % 2 ? 1 : 0, 150, 1002 + n));

    // The last hundred, the two records, and her best victory on the random
    // town (1002: the first 150, the shortest), which its table shows.
    const std::string townBest = replayOf(0, 0, 1002).date;
    // Of 105 checked matches, 1005 to 1104 are the last hundred; 1000 and 1001 stay as records and
    // 1002 as the town's best. Only 1003 and 1004 go.
    EXPECT_EQ(count("player = 'Аня' AND check_state = 'checked'"), 103);
    EXPECT_EQ(count("player = 'Аня' AND played_at = '" + townBest + "' AND level = 'random'"), 1);
    EXPECT_EQ(count("player = 'Аня' AND check_state = 'refused'"), 100);
    EXPECT_EQ(count("player = 'Аня' AND set_record = 1"), 2);
    EXPECT_EQ(count("player = 'Борис'"), 3);
    // The oldest matches that set no record went, refused and checked alike.
    const std::vector<std::string> oldestLeft = RawStore(file).texts(
        "SELECT min(played_at) FROM recorded_match WHERE player = 'Аня' AND set_record = 0 "
        "AND played_at <> '" +
        townBest + "' GROUP BY check_state ORDER BY check_state");
    // 'checked' sorts before 'refused', so the checked date comes first. Of the refused matches 0
    // to 102 the oldest three went, which leaves 3 as the oldest.
    EXPECT_EQ(oldestLeft, (std::vector<std::string>{replayOf(0, 0, 1005).date, replayOf(0, 0, 3).date}));

    const std::vector<ReplaySummary> list = copy.players.recentMatches("Аня");
    // More than two hundred of her matches are stored, but the list stops at the newest hundred,
    // refused ones included if they were recent enough.
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front().date, replayOf(0, 0, 1104).date);
    EXPECT_EQ(list.back().date, replayOf(0, 0, 1005).date);
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_GT(list[i - 1].id, list[i].id);
    EXPECT_EQ(copy.players.recordReplay("Аня"), named(records[1], "Аня"));
    // Two records and 52 later victories. Match 1004 is among them although its row is gone:
    // dropping a match takes nothing off the totals.
    EXPECT_EQ(storedTotals(file, "Аня").victories, 2 + 52);
    for (const auto &box : copy.toolkit.boxes)
        ASSERT_NE(box.text, kStoreError) << box.caption;
}

TEST_F(LocalPlayersTest, TheRecordReplayIsTheMatchThatSetTheCurrentRecord)
{
    GameCopy copy(file);
    copy.logIn("Борис");
    // The score is set by hand, so no stored match stands behind it. His 700 below does not beat
    // it, and he has no record replay at the end.
    copy.session.current->totals.score = 1000; // a record from before matches were kept
    ASSERT_TRUE(copy.store.saveAccounts(copy.session.accounts));
    copy.play(replayOf(0, 700, 1));
    copy.logIn("Аня");
    EXPECT_FALSE(copy.players.recordReplay("Аня"));

    struct Step {
        Replay replay;
        int expectedRecord; // index into the steps of the replay the record is
    };
    // The record goes to step 0 with 500, survives 300, a defeat and an equal 500, and passes to
    // step 4 with 900.
    const Step steps[] = {
        {replayOf(0, 500, 2), 0}, {replayOf(0, 300, 3), 0},
        {replayOf(1, 0, 4), 0},   {replayOf(0, 500, 5), 0}, // equal is no new record
        {replayOf(0, 900, 6), 4},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.replay.date);
        copy.play(step.replay);
        EXPECT_EQ(copy.players.recordReplay("Аня"), named(steps[step.expectedRecord].replay, "Аня"));
    }
    EXPECT_FALSE(copy.players.recordReplay("Борис"));
    // A login nobody has gives nothing, and the loop below makes sure that it raised no error box
    // either.
    EXPECT_FALSE(copy.players.recordReplay("никто"));
    for (const auto &box : copy.toolkit.boxes)
        EXPECT_NE(box.text, kStoreError) << box.caption;
}

TEST_F(LocalPlayersTest, AMatchWithNoPlayerKeepsNothing)
{
    GameCopy copy(file);
    // Nobody has logged in yet, so even a winning match must not bring the store file into being.
    copy.players.applyRecordedMatch(outcomeOf(replayOf(0, 900, 1)), replayOf(0, 900, 1), kHolds);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Registering creates the store, so the second match is dropped for want of a current player
    // and not for want of a file.
    copy.logIn("Аня");
    copy.players.forgetCurrent();
    copy.play(replayOf(0, 900, 2));
    EXPECT_TRUE(copy.toolkit.boxes.empty());
    EXPECT_EQ(RawStore(file).version(), 2) << "a store with no match gains no table of them";
    EXPECT_TRUE(copy.players.recentMatches("Аня").empty());
}

TEST_F(LocalPlayersTest, ADamagedStoredReplayGivesNothingAfterTheReadBox)
{
    struct Case {
        const char *name;
        const char *damage;
        bool recordStillKept;
    };
    const Case cases[] = {
        {"garbage", "UPDATE recorded_match SET replay = 'not a replay'", true},
        {"cut short", "UPDATE recorded_match SET replay = substr(replay, 1, length(replay) / 2)", true},
        {"another format",
         "UPDATE recorded_match SET replay = replace(replay, 'EQUILO-REPLAY 1', 'EQUILO-REPLAY 9')",
         true},
        {"bytes that are no text", "UPDATE recorded_match SET replay = CAST(x'00ff00fe' AS TEXT)", true},
        {"deleted meanwhile", "DELETE FROM recorded_match", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        GameCopy copy(path);
        copy.logIn("Аня");
        copy.play(replayOf(0, 900, 1));
        // The id is taken while the row is still whole, so the deleted case can ask for a match
        // that is no longer there.
        const std::int64_t id = copy.players.recentMatches("Аня").at(0).id;
        ASSERT_EQ(RawStore(path).exec(c.damage), SQLITE_OK);

        copy.toolkit.boxes.clear();
        EXPECT_FALSE(copy.players.loadReplay(id));
        EXPECT_EQ(copy.toolkit.boxes.size(), 1u);
        EXPECT_TRUE(copy.lastBoxIs(kReadError));
        EXPECT_FALSE(copy.players.recordReplay("Аня"));
        // A damaged row is still found as the record and fails to read, which adds a second box.
        // With the row deleted there is no record match to read, so the answer is empty without a
        // box.
        EXPECT_EQ(copy.toolkit.boxes.size(), c.recordStillKept ? 2u : 1u);

        copy.play(replayOf(1, 0, 2)); // the store goes on keeping matches
        ASSERT_EQ(copy.players.recentMatches("Аня").size(), c.recordStillKept ? 2u : 1u);
        EXPECT_EQ(copy.players.loadReplay(copy.players.recentMatches("Аня").at(0).id),
                  named(replayOf(1, 0, 2), "Аня"));
    }

    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of the statement, so all the bytes are in
    // the file before the next copy opens it.
    std::ofstream(file, std::ios::binary) << std::string(8192, 'x');
    GameCopy broken(file);
    // Drops whatever loading the accounts may have shown, so the box checked below comes from
    // recentMatches.
    broken.toolkit.boxes.clear();
    EXPECT_TRUE(broken.players.recentMatches("Аня").empty());
    EXPECT_TRUE(broken.lastBoxIs(kReadError));
}

TEST_F(LocalPlayersTest, TwoCopiesKeepingMatchesOnOneStoreLoseNothing)
{
    // Both copies open the store while it has no accounts, so each can learn of the other's player
    // only through the store.
    GameCopy first(file), second(file);
    first.logIn("Аня");
    second.logIn("Борис"); // the save merges: the second copy knows Аня now
    struct Step {
        GameCopy *copy;
        const char *login;
        Replay replay;
        ReplayVerdict verdict = kHolds;
    };
    const Step steps[] = {
        {&first, "Аня", replayOf(0, 300, 1)},
        {&second, "Борис", replayOf(1, 0, 2)},
        {&second, "Аня", replayOf(0, 500, 3)},
        {&first, "Аня", replayOf(-1, 0, 4)},
        {&first, "Аня", replayOf(0, 400, 5)},
        {&second, "Борис", replayOf(0, 999, 6), {false, "ticks 106, the replay ends at 90"}},
        {&second, "Аня", replayOf(2, 0, 7)},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.replay.date);
        step.copy->logIn(step.login);
        step.copy->play(step.replay, step.verdict);
    }
    for (GameCopy *copy : {&first, &second}) {
        for (const auto &box : copy->toolkit.boxes)
            EXPECT_NE(box.text, kStoreError) << box.caption;
        std::vector<std::string> dates;
        std::vector<bool> records;
        for (const ReplaySummary &summary : copy->players.recentMatches("Аня")) {
            dates.push_back(summary.date);
            records.push_back(summary.setRecord);
        }
        EXPECT_EQ(dates, (std::vector<std::string>{steps[6].replay.date, steps[4].replay.date,
                                                   steps[3].replay.date, steps[2].replay.date,
                                                   steps[0].replay.date}));
        // The first copy's 400 beat the record it knew, not the 500 the other stored.
        EXPECT_EQ(records, (std::vector<bool>{false, false, false, true, true}));
        // One defeat and one refused match: refused matches are listed too, and both copies see
        // them.
        EXPECT_EQ(copy->players.recentMatches("Борис").size(), 2u);
    }
    // Three victories with 3 caught each give 9, besides one tribunal; the best score is 500,
    // which the later 400 did not lower. The match left early adds nothing.
    EXPECT_EQ(storedTotals(file, "Аня"), (PlayerTotals{9, 3, 0, 1, 500}));
    EXPECT_EQ(storedTotals(file, "Борис"), (PlayerTotals{0, 0, 1, 0, 0}));
    GameCopy fresh(file);
    EXPECT_EQ(fresh.players.recordReplay("Аня"), named(steps[2].replay, "Аня"));
}

TEST_F(LocalPlayersTest, AFailedWriteKeepsNeitherTheResultNorTheMatchAndSaysSo)
{
    struct Case {
        const char *name;
        const char *trigger; // makes the write fail; empty: another copy holds the store
        ReplayVerdict verdict;
        std::vector<std::string> boxTexts;
    };
    // The first two cases break one half of the write each, the match row or the totals, and
    // neither half may remain. The victory and record boxes still come first, as the outcome is
    // announced before the write fails. A refused match has no outcome box, so only the error
    // shows.
    const Case cases[] = {
        {"the match refused",
         "CREATE TRIGGER fail BEFORE INSERT ON recorded_match BEGIN SELECT RAISE(ABORT, 'full'); END",
         kHolds,
         {"ПОБЕДА", kRecordText, kStoreError}},
        {"the result refused",
         "CREATE TRIGGER fail BEFORE UPDATE ON registry_value WHEN NEW.name = 'Victories' "
         "BEGIN SELECT RAISE(ABORT, 'full'); END",
         kHolds,
         {"ПОБЕДА", kRecordText, kStoreError}},
        {"a refused match with the store held",
         "",
         {false, "result 0, the replay ends in 1"},
         {kStoreError}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto path = folder.path() / "championship.db";
        GameCopy copy(path, 50);
        copy.logIn("Аня");
        // The first trigger needs that table to exist. This defeat is also what must be left
        // unharmed at the end: one match in the list and one defeat in the totals.
        copy.play(replayOf(1, 0, 1)); // the table of matches exists before the failure
        copy.toolkit.boxes.clear();
        RawStore other(path);
        ASSERT_EQ(other.exec(*c.trigger ? c.trigger : "BEGIN IMMEDIATE"), SQLITE_OK);

        copy.play(replayOf(0, 900, 2), c.verdict);
        EXPECT_EQ(copy.boxTexts(), c.boxTexts);
        EXPECT_EQ(copy.toolkit.boxes.back().caption, kWriteError);
        // The trigger or the lock has to go before the store is checked, so that the checks see
        // what was kept and not the failure itself.
        other.exec(*c.trigger ? "DROP TRIGGER fail" : "ROLLBACK");
        EXPECT_EQ(copy.players.recentMatches("Аня").size(), 1u);
        // The defeat from before the failure is all there is: no victory, no caught and no score
        // of 900.
        EXPECT_EQ(storedTotals(path, "Аня"), (PlayerTotals{0, 0, 1, 0, 0}));
    }
}

TEST_F(LocalPlayersTest, ARegistrationThatCannotBeSavedLogsNobodyIn)
{
    GameCopy copy(file, 50);
    copy.logIn("Аня"); // the store exists before the failure
    copy.players.forgetCurrent();
    RawStore other(file);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);

    EXPECT_FALSE(copy.players.registerPlayer("Боря", "pw"));
    EXPECT_TRUE(copy.lastBoxIs(kWriteError));
    EXPECT_EQ(copy.players.currentLogin(), "");
    EXPECT_FALSE(copy.players.knowsLogin("Боря")) << "held only in memory";
    // Only Аня is left. An account that stayed in memory would make the login look known and stand
    // in the way of the second try.
    EXPECT_EQ(copy.session.accounts.count(), 1);

    // Once the store can be written, the same registration goes through.
    other.exec("ROLLBACK");
    EXPECT_TRUE(copy.players.registerPlayer("Боря", "pw"));
    EXPECT_EQ(copy.players.currentLogin(), "Боря");
    EXPECT_EQ(storedTotals(file, "Боря"), PlayerTotals{});
}

TEST_F(LocalPlayersTest, AStoreThatCannotBeWrittenStillListsAndLoadsItsMatches)
{
    const std::filesystem::path folder = temp.path() / "shared";
    std::filesystem::create_directories(folder);
    const std::filesystem::path shared = folder / "championship.db";
    testing::asUnprivileged(folder, [&] {
        {
            // The inner block closes this copy before the folder is locked, so the reader starts
            // from a finished store.
            GameCopy owner(shared);
            owner.logIn("Аня");
            owner.play(replayOf(0, 500, 1));
        }
        // SQLite creates its journal beside the database, so a folder that can be read and entered
        // but not written to stops every write, whatever the rights of the file itself. Root is
        // not held back by these bits, hence asUnprivileged.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        GameCopy reader(shared);
        reader.logIn("Аня");
        const std::vector<ReplaySummary> list = reader.players.recentMatches("Аня");
        // A failure here leaves only the lambda, so the rights are still given back below.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(reader.players.loadReplay(list[0].id), named(replayOf(0, 500, 1), "Аня"));
        EXPECT_EQ(reader.players.recordReplay("Аня"), named(replayOf(0, 500, 1), "Аня"));
        EXPECT_TRUE(reader.toolkit.boxes.empty());

        // A refused match counts nothing but still has to be stored, so it meets the same write
        // error as any other.
        reader.play(replayOf(1, 0, 2), {false, "caught 1, the replay catches 0"});
        EXPECT_TRUE(reader.lastBoxIs(kWriteError));
        EXPECT_EQ(reader.players.recentMatches("Аня").size(), 1u);
    });
    // Without write access to the folder its files could not be deleted when the test cleans up.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

} // namespace
} // namespace equilo
