// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' view of a club: the dialogs' checks in their order and texts,
// the boxes of a finished match, the table, and results that wait.

#include "championship/ClubPlayers.h"
#include "gamewindow/ReplayCheck.h"
#include "platform/ScriptedToolkit.h"
#include "tests/championship/ClubFixture.h"

namespace equilo::testing {
namespace {

// Plays matches through one or two ClubPlayers objects against a real club server and compares
// what the player sees with what the club stored. Each object stands for one machine with its own
// scripted toolkit, whose recorded message boxes the tests read and clear as they go, so a box
// check covers only what happened since the previous one. A match goes from play() into the
// machine and on to the club, or into the machine's waiting results when it cannot be sent. Its
// score shows in the table only after verifyNow() has replayed it, so the tests that look at
// scores run the verifier first.
class ClubPlayersTest : public ClubFixture {
protected:
    // The name picks the database file in the server's folder. Two objects made with the same name
    // share that file, which is how a later start of the game finds the results an earlier one
    // left waiting. The minimum key cost keeps the password work in these tests short.
    std::unique_ptr<ClubPlayers> machine(ScriptedToolkit &toolkit, const std::string &name)
    {
        return std::make_unique<ClubPlayers>(machineConninfo(), toolkit,
                                             server->folder() / (name + ".db"), ClubKeyCost::minimum());
    }

    // Takes the texts and empties the list, so the next call sees only newer boxes. Several tests
    // call it and drop the result just to forget the boxes of their preparation.
    static std::vector<std::string> boxTexts(ScriptedToolkit &toolkit)
    {
        std::vector<std::string> texts;
        for (const MessageBoxRequest &box : toolkit.boxes)
            texts.push_back(box.text);
        toolkit.boxes.clear();
        return texts;
    }

    // A match played by the machine's current player, handed over as the
    // game window hands it: with its replay and the replay's check.
    Replay play(ClubPlayers &machine, PlayedMatch kind, std::int32_t score = -1)
    {
        // The seed goes up before each match, so no two matches of a test are the same one,
        // whichever machine plays them. The replay carries the current login, so a player has to
        // be logged in or registered first.
        const Replay replay = playedReplay(kind, machine.currentLogin(), ++seed_, score);
        machine.applyRecordedMatch(outcomeOf(replay), replay, checkReplay(replay));
        return replay;
    }

    // One toolkit for each machine, so the boxes of one are not mistaken for those of the other.
    ScriptedToolkit toolkitA, toolkitB;
    int seed_ = 0;
};

// Turns a check's answer into text, with "(none)" for a check that passed, so that a failed
// comparison prints readable words. Two messages count as equal when their texts are equal.
std::string textOf(const std::optional<CheckMessage> &m) { return m ? std::string(m->text) : "(none)"; }

TEST_F(ClubPlayersTest, DialogChecksComeInTheirOrder)
{
    auto a = machine(toolkitA, "a");
    ASSERT_EQ(a->connect(), ClubProblem::None);
    ASSERT_TRUE(a->registerPlayer("Вася", "pw"));
    // Registering also logs the new player in.
    EXPECT_EQ(a->currentLogin(), "Вася");
    auto b = machine(toolkitB, "b");

    struct LoginCase {
        const char *login, *password;
        std::optional<CheckMessage> expected;
    };
    // Each row gets past the checks the rows before it failed, which pins the order as well as the
    // texts: with both fields empty it is the login that is reported. Logins and passwords are
    // compared by case, so "вася" is unknown and "PW" is wrong. The successful row comes last
    // because it changes the current player, which is tested after the loop.
    const LoginCase logins[] = {
        {"", "", kNoLoginMessage},
        {"Петя", "", kNoPasswordMessage},
        {"Петя", "pw", kUnknownLoginMessage},
        {"вася", "pw", kUnknownLoginMessage},
        {"Вася", "PW", kWrongPasswordMessage},
        {"Вася", "pw", std::nullopt},
    };
    for (const LoginCase &c : logins)
        EXPECT_EQ(textOf(b->logIn(c.login, c.password)), textOf(c.expected))
            << c.login << "/" << c.password;
    EXPECT_EQ(b->currentLogin(), "Вася");

    struct RegistrationCase {
        std::string login;
        const char *password, *repeat;
        std::optional<CheckMessage> expected;
    };
    // The order again: with an empty password and "x" as its repeat, the missing password is
    // reported and not the difference. The rows from the 300 letters on have matching passwords,
    // so only the login can fail them. "вася" passes although "Вася" is registered, since a
    // difference of case makes another login.
    const RegistrationCase registrations[] = {
        {"", "", "", kNoLoginMessage},
        {"Петя", "", "x", kNoPasswordMessage},
        {"Петя", "a", "", kPasswordsDifferMessage},
        {"Вася", "a", "a", kLoginTakenMessage},
        {std::string(300, 'x'), "a", "a", kClubLoginUnusableMessage},
        {"B\xd0\xb0ся", "a", "a", kClubLoginLookAlikeMessage}, // a Latin B
        {"Ва\xe2\x80\x8bся", "a", "a", kClubLoginInvisibleMessage},
        {"\xe2\x80\xae"
         "ясаВ",
         "a", "a", kClubLoginInvisibleMessage},
        {"Вася ", "a", "a", kClubLoginSpacesMessage},
        {" ", "a", "a", kClubLoginSpacesMessage},
        {"вася", "a", "a", std::nullopt},
    };
    for (const RegistrationCase &c : registrations)
        EXPECT_EQ(textOf(b->checkRegistration(c.login, c.password, c.repeat)), textOf(c.expected))
            << c.login;
    // The checks hand their message back to the dialog and open no box themselves.
    EXPECT_TRUE(boxTexts(toolkitB).empty());
}

// A session that ends while the player plays: he is told to log in again,
// what he plays meanwhile waits, and all of it goes with his next session.
TEST_F(ClubPlayersTest, MatchesPlayedAfterTheSessionEndedWaitForTheNextLogin)
{
    auto a = machine(toolkitA, "a");
    ASSERT_EQ(a->connect(), ClubProblem::None);
    ASSERT_TRUE(a->registerPlayer("Вася", "pw"));
    play(*a, PlayedMatch::Victory, 100);
    boxTexts(toolkitA);
    PgConnection admin(server->adminConninfo());
    // Every session in the club is made 31 days old at once, behind the running machine's back.
    // The administrator's connection is needed because the machines' role may not touch the table.
    admin.exec("UPDATE equilo.session SET created_at = now() - interval '31 days'");
    play(*a, PlayedMatch::Victory, 200);
    // Only the last box is compared, since the match's own result box comes before it.
    EXPECT_EQ(boxTexts(toolkitA).back(), std::string(kClubSessionEndedMessage.text));
    play(*a, PlayedMatch::Defeat);
    // The victory with 200 points and the defeat wait. The victory with 100 points went out while
    // the session was good and is the one row in the club.
    EXPECT_EQ(a->waitingResults(), 2);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 1);

    ASSERT_EQ(a->logIn("Вася", "pw"), std::nullopt);
    // Logging in is followed by an explicit send. Afterwards the club has 1 + 2 = 3 results.
    a->sendWaitingResults();
    EXPECT_EQ(a->waitingResults(), 0);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 3);
}

TEST_F(ClubPlayersTest, MatchesOnTwoMachinesMakeOneTableWithTheClubsName)
{
    auto a = machine(toolkitA, "a");
    auto b = machine(toolkitB, "b");
    ASSERT_TRUE(a->registerPlayer("A", "pw"));
    ASSERT_TRUE(b->registerPlayer("B", "pw"));
    boxTexts(toolkitA);

    play(*a, PlayedMatch::Victory, 2);
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"ПОБЕДА"})); // no record box until checked
    play(*a, PlayedMatch::Victory, 2);
    const Replay defeat = play(*a, PlayedMatch::Defeat);
    play(*a, PlayedMatch::Left);
    // Two matches are missing from the boxes on purpose: leaving early shows nothing, so the
    // victory and the defeat give two texts for three matches.
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"ПОБЕДА", "Поражение"}));
    a->applyMatchResult(
        {MatchResult::Tribunal, 3, 99, false}); // no replay: sent, and kept aside by the verifier
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"Трибунал"}));
    // Neither this call nor the next opens a box or reaches the club. Both would show up below, in
    // the empty box list and in the count of 6.
    a->applyMatchResult({MatchResult::Victory, 3, 99, true, false}); // a debug victory never counts
    a->applyMatchResult(
        {MatchResult::Victory, 0, 99, false, true}); // nor one on a level without red circles
    // A replay that does not hold on this machine is announced to nobody and
    // sent to be kept aside by the club's verifier.
    Replay doctored = playedReplay(PlayedMatch::Victory, "A", 99);
    // The match catches one circle, so a claim of three cannot be reproduced from its recorded
    // moves. Seed 99 is far from the small numbers play() counts through, so this is not one of
    // the matches above.
    doctored.match.caught = 3;
    a->applyRecordedMatch(outcomeOf(doctored), doctored, checkReplay(doctored));
    EXPECT_TRUE(boxTexts(toolkitA).empty());
    // Two victories, the defeat, the match left early, the Tribunal without a replay and the
    // doctored victory make 6.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result"), 6);
    play(*b, PlayedMatch::Victory, 1);
    play(*b, PlayedMatch::Victory, 3);

    auto table = a->table();
    ASSERT_TRUE(table);
    for (const ChampionshipEntry &entry : *table) {
        // Column 1 is the score. It stays 0 until the verifier has been through the results, while
        // the waiting mark tells the reader that a record may be coming.
        EXPECT_EQ(championshipRowTexts(entry)[1], "0") << entry.login;
        EXPECT_TRUE(entry.recordWaitingCheck) << entry.login;
    }
    const ClubVerifyOutcome verified = verifyNow();
    // With B's two victories the club holds 8 results: 6 hold, and the Tribunal without a replay
    // and the doctored victory are refused.
    EXPECT_EQ(verified.checked, 6);
    EXPECT_EQ(verified.refused, 2);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 2 AND caught = 3 "
                          "AND mismatch LIKE 'caught: replay says 3%'"),
              1);
    for (ClubPlayers *m : {a.get(), b.get()}) {
        EXPECT_EQ(m->tableTitle(), "ЧЕМПИОНАТ КЛУБА «Клуб «Кварц»»");
        table = m->table();
        ASSERT_TRUE(table);
        ASSERT_EQ(table->size(), 2u);
        // The score is the best one and not a sum: B's victories with 1 and 3 points show 3. A's
        // two victories with 2 points show 2, next to his one defeat, and the refused Tribunal
        // leaves his last column at 0.
        EXPECT_EQ(championshipRowTexts((*table)[0]),
                  (std::array<std::string, 6>{"B", "3", "2", "2", "0", "0"}));
        EXPECT_EQ(championshipRowTexts((*table)[1]),
                  (std::array<std::string, 6>{"A", "2", "2", "2", "1", "0"}));
        EXPECT_FALSE((*table)[0].recordWaitingCheck);
    }

    // The lists: the player's own matches with replays, and anybody's record.
    const std::vector<ReplaySummary> matches = a->recentMatches("A");
    // Six results less the Tribunal, which has no replay to list. The newest comes first: the
    // doctored victory, the match left early, the defeat, then the two victories.
    ASSERT_EQ(matches.size(), 5u);
    EXPECT_EQ(matches[0].player, "A");
    EXPECT_EQ(matches[0].check, ReplayCheckState::Refused); // the doctored one, kept aside
    EXPECT_TRUE(matches[1].match.leftEarly);
    // The replay comes back from the club equal to the one that was played, in all that Replay
    // compares.
    EXPECT_EQ(a->loadReplay(matches[2].id), defeat);
    // Machine a is logged in as A, so B's own list is empty for it, while B's record replay below
    // can be fetched by anybody.
    EXPECT_TRUE(a->recentMatches("B").empty());
    const std::optional<Replay> record = a->recordReplay("B");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->match.score, 3);
    // An id that no replay has gives nothing and one box. That it is the only box shows that the
    // tables, lists and replays fetched before it opened none.
    EXPECT_FALSE(a->loadReplay(matches[0].id + 1000));
    EXPECT_EQ(boxTexts(toolkitA),
              (std::vector<std::string>{"Повтор этой игры в клубе не найден или повреждён."}));
}

TEST_F(ClubPlayersTest, TableOrderIsTheExchangeSortOfRegistrationOrder)
{
    auto a = machine(toolkitA, "a");
    // A and C tie with 2 points, and their order shows which sort is used. Swapping whenever a
    // later row scores higher turns A B C D into D B C A, then D C B A, then D C A B. A stable
    // sort would give D A C B.
    const std::pair<const char *, int> players[] = {{"A", 2}, {"B", 1}, {"C", 2}, {"D", 3}};
    for (const auto &[login, score] : players) {
        // Registration makes this player the current one, so the match that follows is his.
        ASSERT_TRUE(a->registerPlayer(login, "pw"));
        play(*a, PlayedMatch::Victory, score);
    }
    // Without this the scores would still be 0 and there would be nothing to sort by.
    verifyNow();
    const auto table = a->table();
    ASSERT_TRUE(table);
    std::string order;
    for (const ChampionshipEntry &e : *table)
        order += e.login;
    EXPECT_EQ(order, "DCAB");
}

TEST_F(ClubPlayersTest, ResultsMadeOfflineWaitAndArriveOnce)
{
    auto a = machine(toolkitA, "a");
    ASSERT_TRUE(a->registerPlayer("Вася", "pw"));
    play(*a, PlayedMatch::Victory, 10);
    server->stopImmediately();
    boxTexts(toolkitA);

    play(*a, PlayedMatch::Victory, 20);
    play(*a, PlayedMatch::Defeat);
    // The boxes are the same.
    EXPECT_EQ(boxTexts(toolkitA), (std::vector<std::string>{"ПОБЕДА", "Поражение"}));
    EXPECT_EQ(a->waitingResults(), 2);
    // With the server down, sending keeps both results and stays silent; the only box below comes
    // from table().
    a->sendWaitingResults();
    EXPECT_EQ(a->waitingResults(), 2);
    EXPECT_FALSE(a->table());
    EXPECT_EQ(boxTexts(toolkitA),
              (std::vector<std::string>{std::string(clubProblemText(ClubProblem::NoServer))}));
    // The dialog gets the same problem as its answer instead of a box.
    EXPECT_EQ(textOf(a->logIn("Вася", "pw")), std::string(clubProblemText(ClubProblem::NoServer)));

    server->start();
    // Another start of the game on this machine sends them.
    auto later = machine(toolkitA, "a");
    // This object never played or logged in. It finds the two results in the file it shares with
    // the first one and can send them as they are.
    EXPECT_EQ(later->waitingResults(), 2);
    later->sendWaitingResults();
    EXPECT_EQ(later->waitingResults(), 0);
    // The first object sends once more after the file has been emptied. The verifier still finds 3
    // results, so nothing arrived twice.
    a->sendWaitingResults();
    EXPECT_EQ(verifyNow().checked, 3);
    const auto table = later->table();
    ASSERT_TRUE(table);
    // The 20 points made offline are the record over the 10 made online, and both victories and
    // the defeat are counted.
    EXPECT_EQ(championshipRowTexts(table->at(0)),
              (std::array<std::string, 6>{"Вася", "20", "2", "2", "1", "0"}));
}

} // namespace
} // namespace equilo::testing
