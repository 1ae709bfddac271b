// SPDX-License-Identifier: GPL-3.0-or-later
// Results count once the club's verifier has played their replays again: a
// modified client's doctored replay is refused and never reaches the table,
// an honest one counts after the check, and verifiers running at once share
// the work without checking a result twice.

#include "championship/ClubSchemaVersion.h"
#include "gamewindow/ReplayCheck.h"
#include "tests/championship/ClubFixture.h"
#include "tools/club/ClubSchema.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace equilo::testing {
namespace {

using ClubVerify = ClubFixture;

// Each case spoils one thing in an otherwise honest victory, and all are sent through the ordinary
// sendResult. The club records every one of them, so the refusal has to come from the verifier's
// pass, whose refusals are then matched to the cases by position.
TEST_F(ClubVerify, DoctoredReplaysAreRefusedAndNeverReachTheTable)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    // The session itself is dropped. The call is made for its effect on the club, because one of
    // the cases below puts this player's name into a replay sent by the other.
    sessionOf(*club, "Петя");
    // A modified client sends what it likes straight through ClubStore: a
    // doctored replay, or claims beside an honest one that it does not make.
    using ReplayDoctor = std::function<void(Replay &)>;
    using ClaimDoctor = std::function<void(ClubResult &)>;
    // A case sets either replay or claim and leaves the other as an empty std::function, which the
    // loop tests before calling. A replay change is made before the result is built, so claims and
    // text agree with each other and only playing the match can show the difference; a claim
    // change is made afterwards and leaves the two disagreeing.
    struct Case {
        const char *what;
        ReplayDoctor replay;
        ClaimDoctor claim;
        std::string mismatch; // the start of the refusal's line
    };
    // The expected strings show what the untouched replay holds: score 14304 and one catch. So
    // kMostVictoryScore + 1 is 14305 in the score case, and a claimed 99999 is set against the
    // replay's 14304. The damaged text is matched only up to "line", since the rest of that
    // message is not pinned here.
    const Case cases[] = {
        {"outcome",
         [](Replay &r) { r.match.result = MatchResult::Defeat; },
         {},
         "outcome: replay says defeat"},
        {"catches", [](Replay &r) { r.match.caught = 4; }, {}, "caught: replay says 4"},
        {"ticks", [](Replay &r) { r.match.ticks = 3; }, {}, "ticks: replay says 3"},
        {"score",
         [](Replay &r) { r.match.score = kMostVictoryScore + 1; },
         {},
         "score: replay says 14305"},
        {"time", [](Replay &r) { r.match.elapsedMs = 50; }, {}, "elapsed time: replay says 50 ms"},
        {"another player's replay",
         [](Replay &r) { r.player = "Петя"; },
         {},
         "player: replay says Петя, the result is Вася's"},
        {"score claimed beside it",
         {},
         [](ClubResult &c) { c.match.score = 99999; },
         "result: the club was sent score 99999, the replay says 14304"},
        {"catches claimed beside it",
         {},
         [](ClubResult &c) { c.match.caught = 9; },
         "result: the club was sent caught 9, the replay says 1"},
        {"damaged text",
         {},
         [](ClubResult &c) { c.replay.resize(c.replay.size() / 2); },
         "replay: damaged at line"},
        {"no replay",
         {},
         [](ClubResult &c) { c.replay.clear(); },
         "replay: the result came without one"},
    };
    for (const Case &c : cases) {
        // The index of the case is added to the seed, giving 100 to 109. Results with one player,
        // town, seed and keys would be the same match, and a refusal for that could hide the
        // mismatch the case is about.
        Replay replay = playedReplay(PlayedMatch::Victory, "Вася", 100 + (&c - cases));
        if (c.replay)
            c.replay(replay);
        ClubResult sent = resultOf(replay);
        if (c.claim)
            c.claim(sent);
        // Recorded means only that the club took the result to be checked later. Even a result
        // with an empty or halved replay gets this answer, so a sender learns nothing of the
        // refusal from the delivery.
        EXPECT_EQ(club->sendResult(session, sent).status, ClubDelivery::Status::Recorded) << c.what;
    }
    const ClubVerifyOutcome verified = verifyNow();
    EXPECT_EQ(verified.checked, 0);
    // Refused results are counted apart from checked ones: ten cases give checked 0 and refused
    // 10. The size of refusals is asserted next because the loop indexes it with the positions of
    // the cases.
    EXPECT_EQ(verified.refused, int(std::size(cases)));
    ASSERT_EQ(verified.refusals.size(), std::size(cases));
    // The refusals must come in the order the results were sent for this pairing to hold. rfind
    // with position 0 looks only at the start of the string, so a result of 0 means the message
    // begins with the expected text.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(verified.refusals[i].login, "Вася");
        EXPECT_EQ(verified.refusals[i].mismatch.rfind(cases[i].mismatch, 0), 0u)
            << cases[i].what << ": " << verified.refusals[i].mismatch;
    }
    // The doctored results must leave no trace in the row: no totals, and no record shown as
    // waiting, since a refused result is no longer waiting for anything.
    const ChampionshipEntry row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories + row.totals.defeats + row.totals.caught + row.totals.score, 0);
    EXPECT_FALSE(row.recordWaitingCheck);
    EXPECT_EQ(verifyNow().refused, 0); // refused once, kept aside
    // A refused result stays in the table with check_state 2 and its reason beside it, ten rows
    // here. Deleting refused rows would also satisfy the earlier checks, and this count tells the
    // two apart.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 2 AND mismatch <> ''"),
              long(std::size(cases)));
}

// Four honest matches are followed through both sides of the check: first recorded but worth
// nothing in the table, then counted by one pass. The lists and stored replays are read back
// afterwards, and a resend shows that a counted match cannot count again.
TEST_F(ClubVerify, AnHonestReplayCountsAfterTheCheckAndNotBefore)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    // The better score is sent first, so the later victory with 400 must neither replace the 500
    // nor be marked as a record. The four seeds differ, which keeps these four separate matches.
    const Replay record = playedReplay(PlayedMatch::Victory, "Вася", 200, 500);
    const Replay lower = playedReplay(PlayedMatch::Victory, "Вася", 201, 400);
    const Replay defeat = playedReplay(PlayedMatch::Defeat, "Вася", 202);
    const Replay left = playedReplay(PlayedMatch::Left, "Вася", 203);
    for (const Replay *replay : {&record, &lower, &defeat, &left}) {
        const ClubDelivery delivery = club->sendResult(session, resultOf(*replay));
        EXPECT_EQ(delivery.status, ClubDelivery::Status::Recorded);
        EXPECT_EQ(delivery.check, ReplayCheckState::Waiting);
        // No delivery may announce a record yet, not even for the 500, because a waiting result
        // has not been compared with anything that counts.
        EXPECT_FALSE(delivery.record);
    }
    ChampionshipEntry row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories + row.totals.defeats + row.totals.score, 0);
    // While the totals are still zero the row says that a record is waiting, so the table can show
    // that a result is pending without showing it as counted. The record's replay is withheld too
    // until the check has passed.
    EXPECT_TRUE(row.recordWaitingCheck);
    std::vector<ReplaySummary> matches = club->recentMatches(session);
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_EQ(matches[0].check, ReplayCheckState::Waiting);
    EXPECT_FALSE(club->recordReplay("Вася"));

    const ClubVerifyOutcome verified = verifyNow();
    EXPECT_EQ(verified.checked, 4);
    EXPECT_EQ(verified.refused, 0);
    row = rowOf(*club, "Вася");
    // The match left early adds to neither victories nor defeats, so four checked results give 2
    // and 1. Catches come from the two victories, one each, and the score is the best one, 500,
    // not the sum of 900.
    EXPECT_EQ(row.totals.victories, 2);
    EXPECT_EQ(row.totals.defeats, 1);
    EXPECT_EQ(row.totals.caught, 2);
    EXPECT_EQ(row.totals.score, 500);
    EXPECT_FALSE(row.recordWaitingCheck);

    // The player's list, newest first, and the replays as they were sent.
    matches = club->recentMatches(session);
    // Sending order was record, lower, defeat, left; newest first makes that index 3, 2, 1, 0. The
    // size is asserted because the lines below index the list directly.
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_TRUE(matches[0].match.leftEarly);
    EXPECT_EQ(matches[1].match.result, MatchResult::Defeat);
    EXPECT_EQ(matches[3].match.score, 500);
    EXPECT_TRUE(matches[3].setRecord);
    EXPECT_FALSE(matches[2].setRecord);
    EXPECT_EQ(matches[3].date, record.date);
    EXPECT_EQ(matches[3].match.ticks, record.match.ticks);
    for (const ReplaySummary &m : matches)
        EXPECT_EQ(m.check, ReplayCheckState::Checked);
    // The stored text is compared whole with what writeReplay gives for the original, so the check
    // may not rewrite or normalise the replay it keeps.
    EXPECT_EQ(club->matchReplay(session, matches[1].id), writeReplay(defeat));
    EXPECT_EQ(club->recordReplay("Вася"), writeReplay(record));
    // Another player sees the record, not the list nor the replays by id.
    const std::string other = sessionOf(*club, "Петя");
    EXPECT_TRUE(club->recentMatches(other).empty());
    EXPECT_FALSE(club->matchReplay(other, matches[1].id));

    // The same match sent again as a new result counts no more.
    EXPECT_EQ(club->sendResult(session, resultOf(lower)).status, ClubDelivery::Status::Recorded);
    // The pass sees only the resent result, since the first four are settled. Its replay holds, so
    // the reason for refusal must be the repeated match and not a mismatch in play.
    const ClubVerifyOutcome again = verifyNow();
    ASSERT_EQ(again.refusals.size(), 1u);
    EXPECT_EQ(again.refusals[0].mismatch.rfind("match: the same match already counted", 0), 0u);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 2);
}

// A match is the same match when its player, its town as the game reads
// it, its seed and its keys are: whatever else a resend changes, it counts
// once, and a change to any of those makes another match.
TEST_F(ClubVerify, TheSameMatchIsItsPlayerTownSeedAndKeys)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const Replay base = playedReplay(PlayedMatch::Victory, "Вася", 500, 700);
    // Kept in a variable because its resultId is needed later: the refusal of a repeat names the
    // result that was counted first. The pass that follows must settle it before the variants are
    // sent, so that there is a counted match for them to repeat.
    const ClubResult counted = resultOf(base);
    club->sendResult(session, counted);
    ASSERT_EQ(verifyNow().checked, 1);

    // Six variants keep the match the same and three make another one. Two things lean on the
    // order: refusals are read in sending order, and a later line finds the seed case by counting
    // three back from the end.
    const struct {
        const char *what;
        std::function<void(Replay &)> change;
        bool anotherMatch;
    } cases[] = {
        {"spare bytes after the level", [](Replay &r) { r.levelBytes += "\n\n  \n"; }, false},
        {"the level's line ends",
         [](Replay &r) {
             std::string crlf;
             // Each line feed becomes a carriage return and line feed, so the bytes of the town
             // differ on every line while the game reads the same town. A comparison of raw bytes
             // would take this for another match.
             for (const char c : r.levelBytes)
                 crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             r.levelBytes = crlf;
         },
         false},
        {"the date", [](Replay &r) { r.date = "2027-01-01T00:00:00Z"; }, false},
        {"the play time and score",
         [](Replay &r) {
             // The score drops from 700 to 100 and the play time grows by 1500 ms. Both are claims
             // beside the seed and keys, so sending a match again with other figures must not earn
             // a second count.
             r.match.elapsedMs += 1500;
             r.match.score = 100;
         },
         false},
        {"the rules line of the older programs", [](Replay &r) { r.rulesVersion = "0.2.1"; }, false},
        {"the zoom it began at", [](Replay &r) { r.startZoom = 3; }, false},
        {"the seed", [](Replay &r) { r.seed += 1; }, true},
        {"the keys",
         [](Replay &r) {
             // The new key goes in front of the recorded ones and the replay must still check out,
             // as the loop asserts. The match is then told apart by its keys alone.
             r.keys.insert(r.keys.begin(), ReplayKey{1, 107});
         },
         true},
        {"the town",
         [](Replay &r) {
             // The text must be found before it is replaced, because std::string::replace throws
             // when given npos as its position. A failed ASSERT_NE returns from this lambda only,
             // and the loop then goes on with the unchanged copy.
             const std::size_t at = r.levelBytes.find("1 125 110");
             ASSERT_NE(at, std::string::npos);
             r.levelBytes.replace(at, 9, "1 124 110");
         },
         true},
    };
    int others = 0;
    for (const auto &c : cases) {
        Replay changed = base;
        c.change(changed);
        // Each variant must pass the replay check by itself first. Otherwise the pass could refuse
        // it for a mismatch in play, and the test would say nothing about which matches are the
        // same.
        ASSERT_TRUE(checkReplay(changed).holds) << c.what << ": " << checkReplay(changed).mismatch;
        EXPECT_EQ(club->sendResult(session, resultOf(changed)).status, ClubDelivery::Status::Recorded)
            << c.what;
        // The bool adds 0 or 1, so others ends at 3 and the expected figures below follow from the
        // table: 3 checked and 9 - 3 = 6 refused.
        others += c.anotherMatch;
    }
    const ClubVerifyOutcome verified = verifyNow();
    EXPECT_EQ(verified.checked, others);
    ASSERT_EQ(verified.refusals.size(), std::size(cases) - std::size_t(others));
    // A separate index is needed because refusals holds entries only for the repeated matches. It
    // moves on just when a case expects a refusal, which pairs the six refusals with their six
    // cases.
    std::size_t refusal = 0;
    for (const auto &c : cases) {
        if (!c.anotherMatch) {
            EXPECT_EQ(verified.refusals[refusal++].mismatch,
                      "match: the same match already counted as result " + counted.resultId)
                << c.what;
        }
    }
    // The moved obstacle makes a town that is not the club's: checked, and
    // counted in no total.
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 1 + others - 1);

    // Each of the other matches counts once too.
    Replay again = base;
    // Index 9 - 3 = 6 is the seed case. It was counted by the previous pass, so sending it again
    // has to be refused in its turn, and the refusal names some earlier result without the test
    // fixing which.
    cases[std::size(cases) - 3].change(again);
    club->sendResult(session, resultOf(again));
    const ClubVerifyOutcome resent = verifyNow();
    ASSERT_EQ(resent.refusals.size(), 1u);
    EXPECT_EQ(resent.refusals[0].mismatch.rfind("match: the same match already counted as result ", 0),
              0u);
}

// The seed is the calendar second: two players who play the same town in
// the same second, with the same keys, played two matches.
TEST_F(ClubVerify, TwoPlayersOnOneTownInOneSecondAreTwoMatches)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    // In each round both players share the seed for a victory and again for a defeat. The second
    // pair is sent in the opposite order, so neither player is always the one who came first.
    // Three rounds of four sends make the twelve results expected below.
    for (int second = 0; second < 3; ++second) {
        club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 600 + second, 50)));
        club->sendResult(petya, resultOf(playedReplay(PlayedMatch::Victory, "Петя", 600 + second, 60)));
        club->sendResult(petya, resultOf(playedReplay(PlayedMatch::Defeat, "Петя", 700 + second)));
        club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Defeat, "Вася", 700 + second)));
    }
    const ClubVerifyOutcome verified = verifyNow();
    EXPECT_EQ(verified.checked, 12);
    // GoogleTest evaluates the streamed message only when the comparison fails, so front() is not
    // called on the empty list that a successful pass leaves.
    EXPECT_EQ(verified.refused, 0) << verified.refusals.front().mismatch;
    for (const char *login : {"Вася", "Петя"}) {
        EXPECT_EQ(rowOf(*club, login).totals.victories, 3) << login;
        EXPECT_EQ(rowOf(*club, login).totals.defeats, 3) << login;
    }
}

// The record's replay the table shows to everybody, read back, given
// another player's name and a spare byte, and sent as his: it is a copy.
TEST_F(ClubVerify, ACopyOfAnotherPlayersCountedRecordNeverCounts)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string thief = sessionOf(*club, "Вор");
    const ClubResult record = resultOf(playedReplay(PlayedMatch::Victory, "Вася", 800, 9000));
    club->sendResult(vasya, record);
    ASSERT_EQ(verifyNow().checked, 1);

    // The copy is made from what the club itself hands out, with no session asked for, and not
    // from the replay object the test already has. That is the path open to anybody who can read
    // the table.
    const std::optional<std::string> shown = club->recordReplay("Вася");
    ASSERT_TRUE(shown);
    ReplayParse copy = parseReplay(*shown);
    ASSERT_EQ(copy.error, ReplayParseError::None);
    copy.replay.player = "Вор";
    copy.replay.levelBytes += "\n";
    // The renamed copy must hold as a replay, since its seed, keys and town are those of a real
    // match. Only the comparison with matches already counted can refuse it.
    ASSERT_TRUE(checkReplay(copy.replay).holds);
    club->sendResult(thief, resultOf(copy.replay));
    // And the owner's own record sent again with the spare byte.
    copy.replay.player = "Вася";
    // The name is back to the owner's, so this differs from the counted record by the spare byte
    // alone. It should be refused as a repeat, with a different message from the one for another
    // player's copy.
    club->sendResult(vasya, resultOf(copy.replay));

    const ClubVerifyOutcome verified = verifyNow();
    EXPECT_EQ(verified.checked, 0);
    ASSERT_EQ(verified.refusals.size(), 2u);
    // The two refusals follow the sending order: the copy under another name first, then the
    // owner's resend. Both messages name the result that was counted first, so a maintainer
    // changing either text must change it here as well.
    EXPECT_EQ(verified.refusals[0].login, "Вор");
    EXPECT_EQ(verified.refusals[0].mismatch,
              "match: a copy of result " + record.resultId +
                  ", counted for another player before this one was sent");
    EXPECT_EQ(verified.refusals[1].mismatch,
              "match: the same match already counted as result " + record.resultId);
    EXPECT_EQ(rowOf(*club, "Вор").totals.victories + rowOf(*club, "Вор").totals.score, 0);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 1);
}

// The game's timer may fire early, so a claimed play time may be 5 %
// shorter than the ticks: the club counts what the ticks give.
TEST_F(ClubVerify, TheScoreThatCountsIsTheOneTheTicksGive)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string petya = sessionOf(*club, "Петя");
    // This replay claims a play time short enough to lift its score above ticksScore while still
    // within the allowance. The two assertions below guard that setup: without them the test could
    // pass with a claim that never exceeded the ticks' score.
    const ScriptedVictory early = scriptedVictory("02-street", "Вася");
    ASSERT_GT(early.replay.match.score, early.ticksScore) << "the claim is above the ticks' score";
    ASSERT_TRUE(checkReplay(early.replay).holds) << "and within what the timer allows";
    club->sendResult(vasya, resultOf(early.replay));
    // A claim below it counts as claimed.
    ScriptedVictory late = scriptedVictory("03-market", "Петя");
    // The time is set 50 ms above 100 ms a tick, so 200 ticks would give 20050 ms. The claimed
    // score is then put 5 below ticksScore, and together the two players show that the lower of
    // claim and ticks' score counts.
    late.replay.match.elapsedMs = late.replay.match.ticks * 100 + 50;
    late.replay.match.score = late.ticksScore - 5;
    club->sendResult(petya, resultOf(late.replay));

    const ClubVerifyOutcome verified = verifyNow();
    EXPECT_EQ(verified.checked, 2);
    // Neither claim should be refused, so whatever stands in the list is reported as a failure
    // with its reason, which says more than a wrong count would.
    for (const ClubVerifyRefusal &refusal : verified.refusals)
        ADD_FAILURE() << refusal.login << ": " << refusal.mismatch;
    EXPECT_EQ(rowOf(*club, "Вася").totals.score, early.ticksScore);
    EXPECT_EQ(rowOf(*club, "Петя").totals.score, late.ticksScore - 5);
    // The record's replay is the one that counted.
    EXPECT_EQ(club->recordReplay("Вася"), writeReplay(early.replay));
    // The stored replay still carries the higher score it was sent with, as the comparison above
    // requires, while the list shows the score that counted. The two are meant to differ here.
    EXPECT_EQ(club->recentMatches(vasya).at(0).match.score, early.ticksScore);
}

// A hostile client opens record_result in a transaction and never
// commits: its player's row stays locked. The verifier does not wait on
// it: it settles everybody else's results, ends, and the held result is
// settled by a later pass once the lock is gone.
TEST_F(ClubVerify, AResultWhosePlayerIsHeldIsSetAsideAndTheOthersSettled)
{
    auto club = openClub();
    const std::string vasya = sessionOf(*club, "Вася");
    const std::string mallory = sessionOf(*club, "Мэллори");
    for (int i = 0; i < 3; ++i)
        club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 900 + i, 10 + i)));
    // The result of the player to be locked goes in the middle, after three of the other player's
    // and before three more. A verifier that stopped at the locked one would leave the last three
    // unsettled.
    club->sendResult(mallory, resultOf(playedReplay(PlayedMatch::Victory, "Мэллори", 950, 30)));
    for (int i = 3; i < 6; ++i)
        club->sendResult(vasya, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 900 + i, 10 + i)));

    PgConnection hostile(machineConninfo());
    const ClubResult held = resultOf(playedReplay(PlayedMatch::Defeat, "Мэллори", 951));
    // The transaction opened here stays open until the COMMIT near the end. The result it records,
    // seed 951, is invisible to other connections until then, so the first pass can meet only the
    // earlier one, seed 950.
    hostile.exec("BEGIN");
    hostile.query("SELECT * FROM equilo.record_result($1, $2, $3, $4, $5, $6, $7, $8, $9)",
                  {PgParam::bytes(mallory), PgParam::text(held.resultId),
                   PgParam::number(storedMatchResult(held.match.result)),
                   PgParam::number(held.match.caught), PgParam::number(held.match.score),
                   PgParam::text(held.match.leftEarly ? "t" : "f"), PgParam::number(held.match.ticks),
                   PgParam::text(held.playedAt), PgParam::bytes(held.replay)});

    // The pass runs in its own thread so that the test can give up on it after two minutes. Called
    // directly, a verifier that waited for the lock would hang the test, because this thread is
    // also the one that must release it.
    auto pass = std::async(std::launch::async, [this] { return verifyClub(server->adminConninfo()); });
    const bool ended = pass.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
    // The destructor of a future from std::async waits for its task. If the assertion below left
    // the test with the lock still held, pass would be destroyed before hostile and would wait for
    // a lock that only hostile can release, so the rollback has to come first.
    if (!ended)
        hostile.exec("ROLLBACK"); // so that the pass can end and the test report it
    ASSERT_TRUE(ended) << "the verifier waited on the held player";
    const ClubVerifyOutcome first = pass.get();
    EXPECT_TRUE(first.ok) << first.message;
    EXPECT_EQ(first.checked, 6);
    EXPECT_EQ(first.refused, 0);
    // The held result is neither checked nor refused but set aside, and it keeps check_state 0.
    // The count of 1 a few lines below is that row alone, because the uncommitted one cannot be
    // seen yet.
    EXPECT_EQ(first.setAside, 1);
    EXPECT_EQ(rowOf(*club, "Вася").totals.victories, 6);
    EXPECT_EQ(rowOf(*club, "Мэллори").totals.victories, 0);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 0"), 1);

    hostile.exec("COMMIT");
    const ClubVerifyOutcome later = verifyNow();
    EXPECT_EQ(later.setAside, 0);
    // The commit both frees the player and makes the second result visible, so this pass settles
    // two: the victory set aside before and the defeat sent inside the transaction.
    EXPECT_EQ(later.checked, 2);
    EXPECT_EQ(rowOf(*club, "Мэллори").totals.victories, 1);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 0"), 0);
}

// One verifier runs here with several threads over results of four players that share their seeds.
// Sums over all passes show that each result is settled exactly once, and the totals show that
// parallel settling loses no update to a player's row.
TEST_F(ClubVerify, SeveralJobsCheckEachResultOnce)
{
    auto club = openClub();
    std::vector<std::string> sessions;
    for (const char *login : {"Аня", "Боря", "Вера", "Гена"})
        sessions.push_back(sessionOf(*club, login));
    // The order must match the order in which sessions was filled, since both are indexed by p.
    // The doctored result relies on it too: index 2 is the player whose name its replay carries.
    const char *logins[] = {"Аня", "Боря", "Вера", "Гена"};
    constexpr int kEach = 15;
    // The players take turns, so neighbouring results belong to different players. Scores are 10 *
    // p + i, from 0 for the first player's first match to 44 for the last player's last one.
    for (int i = 0; i < kEach; ++i)
        for (std::size_t p = 0; p < sessions.size(); ++p)
            club->sendResult(sessions[p], resultOf(playedReplay(PlayedMatch::Victory, logins[p],
                                                                2000 + i, int(10 * p) + i)));
    Replay doctored = playedReplay(PlayedMatch::Victory, "Вера", 1999);
    doctored.match.caught = 3;
    club->sendResult(sessions[2], resultOf(doctored));
    ClubVerifyOptions options;
    options.jobs = 4;
    // Batches of three for 61 results mean at least 21 batches, so the four jobs have to come back
    // for more work many times instead of taking everything in one go.
    options.batchSize = 3;
    // A result the threads contend for longer than the lock timeout (a
    // loaded machine) is set aside for the next pass: the passes together
    // settle each result once.
    int checked = 0, refused = 0, passes = 0;
    // Another pass runs only while results are waiting, and at most ten run in all, so a result
    // that can never be settled ends in failed counts and not in an endless loop.
    do {
        const ClubVerifyOutcome verified = verifyClub(server->adminConninfo(), options);
        EXPECT_TRUE(verified.ok) << verified.message;
        checked += verified.checked;
        refused += verified.refused;
    } while (adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 0") > 0 &&
             ++passes < 10);
    // The sums have to be exact: 60 checked and 1 refused. A result settled by two threads or in
    // two passes would push them above that, and a lost one would leave them below.
    EXPECT_EQ(checked, kEach * 4);
    EXPECT_EQ(refused, 1);
    for (std::size_t p = 0; p < sessions.size(); ++p) {
        EXPECT_EQ(rowOf(*club, logins[p]).totals.victories, kEach) << logins[p];
        // Each player's best is the last match sent, with i = 14, which gives 14, 24, 34 and 44.
        // An update lost between threads could leave a lower score here.
        EXPECT_EQ(rowOf(*club, logins[p]).totals.score, int(10 * p) + kEach - 1) << logins[p];
    }
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 0"), 0);
}

// The verifier's own functions are the administrator's: a machine may
// call none of them, whatever it passes.
TEST_F(ClubVerify, AMachineMayCallNoneOfTheVerifiersFunctions)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const ClubResult sent = resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1200, 5));
    club->sendResult(session, sent);
    PgConnection machine(machineConninfo());
    const std::string fingerprint(32, 'f');
    // The calls name a result that really is waiting, so one that got through would have something
    // to change. The forms with NULL and no parameters show that the refusal does not depend on
    // the values, and the UPDATE tries the table itself without any function.
    const struct {
        const char *sql;
        std::vector<PgParam> params;
    } calls[] = {
        {"SELECT equilo.weigh_check($1, $2, $3, $4)",
         {PgParam::text(sent.resultId), PgParam::bytes(fingerprint), PgParam::bytes(fingerprint),
          PgParam::number(1)}},
        {"SELECT equilo.weigh_check(NULL, NULL, NULL, NULL)", {}},
        {"SELECT equilo.note_play($1, $2)", {PgParam::text(sent.resultId), PgParam::bytes(fingerprint)}},
        {"SELECT * FROM equilo.settle_result($1, true, NULL, $2, 'random')",
         {PgParam::text(sent.resultId), PgParam::bytes(fingerprint)}},
        {"SELECT * FROM equilo.settle_result(NULL, NULL, NULL, NULL, NULL)", {}},
        {"UPDATE equilo.result SET claimed_until = now() + interval '1 day'", {}},
    };
    for (const auto &call : calls) {
        // No transaction is open on this connection, so a refused statement does not make
        // PostgreSQL reject the ones after it. A call that returns at all is a failure, whatever
        // it returned.
        try {
            machine.query(call.sql, call.params);
            ADD_FAILURE() << call.sql << " ran";
        } catch (const PgError &error) {
            // 42501 is PostgreSQL's code for insufficient privilege. Asking for this code keeps a
            // mistyped name or a wrong argument list, which fail with other codes, from passing as
            // a refusal.
            EXPECT_EQ(error.sqlState(), "42501") << call.sql << ": " << error.what();
        }
    }
    // The result must still be waiting after all the attempts and be settled normally by the
    // administrator's pass, with the score it was sent with.
    EXPECT_EQ(verifyNow().checked, 1);
    EXPECT_EQ(rowOf(*club, "Вася").totals.score, 5);
}

struct ProgramRun {
    int exitCode;
    std::string output;
};

// Two separate processes of the program, one of them with three jobs, share 41 results while a
// third connection keeps five locked. The figures are read from the printed summaries, so the
// wording of the program's output is tested as well.
TEST_F(ClubVerify, TwoVerifiersAtOnceCheckEachResultOnce)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    constexpr int kResults = 40;
    for (int i = 0; i < kResults; ++i)
        club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 1000 + i, i)));
    Replay doctored = playedReplay(PlayedMatch::Victory, "Вася", 999);
    doctored.match.caught = 2;
    const ClubResult fake = resultOf(doctored);
    // Sent last, so the doctored result is not among the five with the lowest numbers, which the
    // stuck connection locks next. All five of those are honest, and that fixes the counts below.
    club->sendResult(session, fake);
    // A third verifier, stuck, holds five of them: the others pass them by.
    PgConnection stuck(server->adminConninfo());
    stuck.exec("BEGIN");
    // FOR UPDATE keeps these rows locked until the transaction ends. The verifiers must skip
    // locked rows: waiting for them would never end, since the rollback comes only after both
    // programs have finished.
    stuck.exec("SELECT 1 FROM equilo.result WHERE check_state = 0 ORDER BY number LIMIT 5 FOR UPDATE");
    // The connection string is put in single quotes so that the shell passes it on as one
    // argument. Error output is joined to the pipe, and so appears in the messages of failed
    // checks.
    const std::string command = std::string(EQUILO_CLUB_PROGRAM) + " verify '" +
                                server->adminConninfo() + "' 2>&1";
    const std::string threaded = std::string(EQUILO_CLUB_PROGRAM) + " verify --jobs 3 '" +
                                 server->adminConninfo() + "' 2>&1";
    // Both programs are started before either pipe is read, so they run at the same time. Starting
    // and reading them one by one would leave the second nothing to compete for.
    std::array<FILE *, 2> verifiers{::popen(command.c_str(), "r"), ::popen(threaded.c_str(), "r")};
    int checked = 0, refused = 0;
    std::string outputs;
    for (FILE *pipe : verifiers) {
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << output;
        // If the first label is missing, summary is npos and the second search fails too, so the
        // one assertion on refusedAt covers both. strlen counts bytes, as find does, which matters
        // with Cyrillic text in UTF-8. stoi stops at the first character that is not a digit.
        const std::size_t summary = output.find("Проверено: ");
        const std::size_t refusedAt = output.find(", отклонено: ", summary);
        ASSERT_NE(refusedAt, std::string::npos) << output;
        checked += std::stoi(output.substr(summary + std::strlen("Проверено: ")));
        refused += std::stoi(output.substr(refusedAt + std::strlen(", отклонено: ")));
        outputs += output;
    }
    // Of the 41 results five are locked and one is refused, which leaves 35 for the two programs
    // together. How they divide them is left open.
    EXPECT_EQ(checked, kResults - 5);
    EXPECT_EQ(refused, 1);
    // Which program meets the doctored result depends on timing, so the line is looked for in both
    // outputs joined together.
    EXPECT_NE(outputs.find("Отклонён результат " + fake.resultId +
                           " (Вася): caught: replay says 2, the match gives 1\n"),
              std::string::npos)
        << outputs;
    stuck.exec("ROLLBACK"); // it stopped: its results wait for the next verifier
    // The rollback releases the rows unchanged, and the five are picked up with no repair step.
    // With the 35 from before they make the 40 victories, and the best score is 39 because scores
    // ran from 0.
    EXPECT_EQ(verifyNow().checked, 5);
    const ChampionshipEntry row = rowOf(*club, "Вася");
    EXPECT_EQ(row.totals.victories, kResults);
    EXPECT_EQ(row.totals.score, kResults - 1);
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.result WHERE check_state = 1"), kResults);
}

// A verifier left running with --every checks what arrives while it waits,
// stays quiet while nothing does, and a stop between passes loses nothing.
TEST_F(ClubVerify, AVerifierLeftRunningChecksResultsAsTheyArrive)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    // The process number in the name keeps test processes that run at the same time from writing
    // to each other's log.
    const std::string log = (std::filesystem::path(::testing::TempDir()) /
                             ("verify-every-" + std::to_string(::getpid()) + ".log"))
                                .string();
    // Made before the fork, so the child has only to redirect its output and start the program.
    const std::string conninfo = server->adminConninfo();
    const pid_t verifier = ::fork();
    ASSERT_GE(verifier, 0);
    // The child sends its standard output to the log, and the program started by execl inherits
    // it. If execl fails, _exit ends the child at once without running the test's destructors,
    // which belong to the parent and would act on connections the two share.
    if (verifier == 0) {
        std::freopen(log.c_str(), "w", stdout);
        ::execl(EQUILO_CLUB_PROGRAM, EQUILO_CLUB_PROGRAM, "verify", "--every", "1", conninfo.c_str(),
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // Polls up to 600 times with 100 ms between tries, so it waits about a minute before giving
    // up. It returns as soon as the number is reached and does not slow a normal run.
    const auto victoriesReach = [&](int victories) {
        for (int i = 0; i < 600; ++i) {
            if (rowOf(*club, "Вася").totals.victories >= victories)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    };
    // A pass commits what it settled before it prints its summary.
    const auto logOnceHolds = [&](std::size_t lines) {
        std::string text;
        for (int i = 0; i < 600; ++i) {
            std::ifstream in(log);
            std::stringstream output;
            output << in.rdbuf();
            text = output.str();
            if (std::size_t(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return text;
    };
    // Holds the table of results until a pass of the verifier waits for it,
    // then lets it go: a pass has begun since the holding began.
    const auto aPassBegins = [&] {
        PgConnection holder(server->adminConninfo());
        holder.exec("BEGIN");
        // This lock mode conflicts even with plain reads, so a pass is held up at its first use of
        // the table, whether or not it has anything to settle.
        holder.exec("LOCK TABLE equilo.result IN ACCESS EXCLUSIVE MODE");
        bool waiting = false;
        for (int i = 0; i < 600 && !waiting; ++i) {
            // A session waiting for any lock counts, whoever it is. The test must therefore not
            // touch the table of results while holder has it, or it would take its own wait for
            // the verifier's, or block itself.
            waiting = adminNumber(
                          "SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'") > 0;
            if (!waiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        holder.exec("ROLLBACK");
        return waiting;
    };
    club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 3000, 10)));
    // The row shows the victory before the summary is printed, so the log is waited for
    // separately. Once its first line is there, the passes that follow are known to come after the
    // one that checked this result.
    EXPECT_TRUE(victoriesReach(1));
    logOnceHolds(1);
    // Idle passes: two begin after the one that checked the first result,
    // and the first of them finds nothing sent since.
    ASSERT_TRUE(aPassBegins());
    // When a second pass begins, the first idle one has ended, because the program runs its passes
    // one after another. Only then is it certain that a whole pass with nothing to do has had its
    // chance to print.
    ASSERT_TRUE(aPassBegins());
    club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 3001, 20)));
    EXPECT_TRUE(victoriesReach(2));
    const std::string output = logOnceHolds(2);
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child is still running and its process number if it
    // has ended. It is asked before the signal is sent, since afterwards the two cases could not
    // be told apart.
    const pid_t stillRunning = ::waitpid(verifier, &status, WNOHANG);
    ::kill(verifier, SIGTERM);
    ::waitpid(verifier, &status, 0);
    EXPECT_EQ(stillRunning, 0) << "the verifier stopped by itself";
    // The whole log is compared, so an idle pass that printed a summary with zeros would show as
    // an extra line. The two lines belong to the two results, each checked in a pass of its own.
    EXPECT_EQ(output, "Проверено: 1, отклонено: 0\nПроверено: 1, отклонено: 0\n");
    std::filesystem::remove(log);
    EXPECT_EQ(rowOf(*club, "Вася").totals.score, 20);
}

// The old record is followed by enough matches to push it out of the last hundred. Its replay must
// survive for the table, while other replays beyond the hundred go once their results are settled.
TEST_F(ClubVerify, TheLastHundredReplaysOfAPlayerAndEveryRecordsAreKept)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    const Replay record = playedReplay(PlayedMatch::Victory, "Вася", 1, 900);
    club->sendResult(session, resultOf(record));
    EXPECT_EQ(verifyNow().checked, 1);
    for (int i = 0; i < 105; ++i)
        club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 10 + i, 100)));
    // Waiting results keep their replays whatever their number.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.replay"), 106);
    EXPECT_EQ(verifyNow().checked, 105);
    // Of the 106 settled results the last hundred keep their replays, and the record is kept as an
    // exception, which makes 101. The five that go belong to the earliest matches after the
    // record.
    EXPECT_EQ(adminNumber("SELECT count(*) FROM equilo.replay"), 101);
    const std::vector<ReplaySummary> matches = club->recentMatches(session);
    ASSERT_EQ(matches.size(), 100u);
    // The oldest entry in the list scores 100, not 900: the record has left the player's list,
    // although its replay can still be read through recordReplay.
    EXPECT_EQ(matches.back().match.score, 100);
    EXPECT_EQ(club->recordReplay("Вася"), writeReplay(record));
}

// A club as version 1 made it, with results its clients sent.
TEST_F(ClubVerify, UpgradeOfAVersionOneClubKeepsItsResultsCounted)
{
    server->createDatabase("old");
    {
        PgConnection admin(server->adminConninfo("old"));
        admin.exec("BEGIN");
        // Only the first schema step is run, in one transaction with the club's name and the
        // machine role. The inner block closes this connection before the upgrade starts.
        admin.runScript(std::string(clubSchemaSteps()[0]));
        admin.exec("INSERT INTO equilo.club (name) VALUES ('Старый')");
        admin.exec("SELECT equilo.grant_machines('old_club', NULL)");
        admin.exec("ALTER ROLE old_club PASSWORD 'old-secret'");
        admin.exec("COMMIT");
    }
    const std::string oldClub = server->conninfo("old_club", "old-secret", "old");
    {
        // What a client of version 1 did: log in, send results of its own.
        PgConnection machine(oldClub);
        // The same key bytes are given at registration and at login, so the functions are called
        // directly and no ClubStore is needed, which would refuse a club this old.
        const std::string key(32, 'k');
        machine.query(
            "SELECT equilo.register_player($1, $2, 1, 8192, $3)",
            {PgParam::text("Вася"), PgParam::bytes(std::string(16, 's')), PgParam::bytes(key)});
        const std::string token = machine
                                      .query("SELECT session FROM equilo.log_in($1, $2)",
                                             {PgParam::text("Вася"), PgParam::bytes(key)})
                                      .bytes(0, 0);
        // Outcome 0 is a victory and 1 a defeat, as the totals below show. Each result carries two
        // catches and no replay, since this form of record_result has no argument for one.
        for (const auto &[outcome, score] : {std::pair{0, 300}, {1, 0}, {0, 200}})
            machine.query("SELECT equilo.record_result($1, gen_random_uuid(), $2, 2, $3)",
                          {PgParam::bytes(token), PgParam::number(outcome), PgParam::number(score)});
    }
    EXPECT_EQ(problemOpening(oldClub), ClubProblem::OlderClub);

    const std::string command = std::string(EQUILO_CLUB_PROGRAM) + " upgrade --role old_club '" +
                                server->adminConninfo("old") + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Matches count in the totals only on the club's own towns, so the towns are registered before
    // the result with a replay is sent at the end.
    registerTestTowns(server->adminConninfo("old"));
    ClubStore club(oldClub, ClubKeyCost::minimum());
    const ChampionshipEntry row = rowOf(club, "Вася");
    EXPECT_EQ(row.totals.victories, 2);
    EXPECT_EQ(row.totals.defeats, 1);
    // Three results with two catches each come to 4 and not 6, because the defeat's catches are
    // not added. The score is the better of 300 and 200.
    EXPECT_EQ(row.totals.caught, 4);
    EXPECT_EQ(row.totals.score, 300);
    EXPECT_FALSE(row.recordWaitingCheck);
    PgConnection admin(server->adminConninfo("old"));
    // No verifier has run on this database yet, so it is the upgrade that left the old results in
    // state 1. Left waiting, they could never pass, having no replay to play.
    EXPECT_EQ(admin.query("SELECT count(*) FROM equilo.result WHERE check_state = 1").number(0, 0), 3);
    EXPECT_EQ(admin.query("SELECT version FROM equilo.schema_version").number(0, 0), kClubSchemaVersion);

    // The upgraded club takes results with replays and checks them.
    club.registerPlayer("Петя", "pw");
    const std::string session = club.logIn("Петя", "pw").session;
    club.sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Петя", 300, 42)));
    const ClubVerifyOutcome verified = verifyClub(server->adminConninfo("old"));
    EXPECT_EQ(verified.checked, 1);
    EXPECT_EQ(rowOf(club, "Петя").totals.score, 42);
    EXPECT_EQ(rowOf(club, "Вася").totals.score, 300);
}

// A club of schema 3 counted matches by a fingerprint of their replay's
// text; upgraded, it still knows them: the same replay sent again, and a
// copy of a record counted then, count no more.
TEST_F(ClubVerify, MatchesCountedBeforeTheUpgradeStayKnown)
{
    server->createDatabase("old");
    const Replay record = playedReplay(PlayedMatch::Victory, "Вася", 1300, 800);
    const ClubResult sent = resultOf(record);
    {
        PgConnection admin(server->adminConninfo("old"));
        admin.exec("BEGIN");
        // Steps 0 to 2 build the older schema, and the version row is then set to 3 by hand, which
        // is where the upgrade below has to start from.
        for (int step = 0; step < 3; ++step)
            admin.runScript(std::string(clubSchemaSteps()[std::size_t(step)]));
        admin.exec("UPDATE equilo.schema_version SET version = 3");
        admin.exec("INSERT INTO equilo.club (name) VALUES ('Старый')");
        admin.exec("SELECT equilo.grant_machines('old_club', NULL)");
        admin.exec("ALTER ROLE old_club PASSWORD 'old-secret'");
        admin.exec("COMMIT");
        PgConnection machine(server->conninfo("old_club", "old-secret", "old"));
        const std::string key(32, 'k');
        for (const char *login : {"Вася", "Вор"})
            machine.query(
                "SELECT equilo.register_player($1, $2, 1, 8192, $3)",
                {PgParam::text(login), PgParam::bytes(std::string(16, 's')), PgParam::bytes(key)});
        const std::string token = machine
                                      .query("SELECT session FROM equilo.log_in($1, $2)",
                                             {PgParam::text("Вася"), PgParam::bytes(key)})
                                      .bytes(0, 0);
        // The literal 0 is the outcome, a victory, and false says the match was not left early.
        // The statement commits by itself, so the administrator's connection can settle the result
        // right after it.
        machine.query("SELECT * FROM equilo.record_result($1, $2, 0, $3, $4, false, $5, $6, $7)",
                      {PgParam::bytes(token), PgParam::text(sent.resultId),
                       PgParam::number(sent.match.caught), PgParam::number(sent.match.score),
                       PgParam::number(sent.match.ticks), PgParam::text(sent.playedAt),
                       PgParam::bytes(sent.replay)});
        // What the verifier of schema 3 did with it.
        EXPECT_EQ(
            admin
                .query("SELECT state FROM equilo.settle_result($1, true, NULL, $2)",
                       {PgParam::text(sent.resultId), PgParam::bytes(clubLegacyFingerprint(record))})
                .text(0, 0),
            "checked");
    }
    const std::string command = std::string(EQUILO_CLUB_PROGRAM) + " upgrade --role old_club '" +
                                server->adminConninfo("old") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ClubStore club(server->conninfo("old_club", "old-secret", "old"), ClubKeyCost::minimum());
    club.registerPlayer("Петя", "pw");
    const std::string petya = club.logIn("Петя", "pw").session;
    // The copy differs from the text fingerprinted before the upgrade in its player and one spare
    // byte, so its own older fingerprint could not be expected to match. Refusing it takes more
    // than carrying the stored value over.
    ReplayParse copy = parseReplay(*club.recordReplay("Вася"));
    ASSERT_EQ(copy.error, ReplayParseError::None);
    copy.replay.player = "Петя";
    copy.replay.levelBytes += "\n";
    club.sendResult(petya, resultOf(copy.replay));
    const ClubVerifyOutcome verified = verifyClub(server->adminConninfo("old"));
    EXPECT_TRUE(verified.ok) << verified.message;
    EXPECT_EQ(verified.checked, 0);
    ASSERT_EQ(verified.refusals.size(), 1u);
    EXPECT_EQ(verified.refusals[0].mismatch,
              "match: a copy of result " + sent.resultId +
                  ", counted for another player before this one was sent");
    EXPECT_EQ(rowOf(club, "Петя").totals.victories, 0);

    // The owner's very replay sent again as a new result.
    PgConnection machine(server->conninfo("old_club", "old-secret", "old"));
    // This player was registered with raw key bytes and has no password to give ClubStore::logIn,
    // so the session is again opened through SQL with the same key.
    const std::string token = machine
                                  .query("SELECT session FROM equilo.log_in($1, $2)",
                                         {PgParam::text("Вася"), PgParam::bytes(std::string(32, 'k'))})
                                  .bytes(0, 0);
    const ClubResult again = resultOf(record);
    machine.query("SELECT * FROM equilo.record_result($1, $2, 0, $3, $4, false, $5, $6, $7)",
                  {PgParam::bytes(token), PgParam::text(again.resultId),
                   PgParam::number(again.match.caught), PgParam::number(again.match.score),
                   PgParam::number(again.match.ticks), PgParam::text(again.playedAt),
                   PgParam::bytes(again.replay)});
    // The replay is unchanged, but the result has a new id, so it is accepted as a new result and
    // falls to the verifier. The refusal has to name the id that was counted before the upgrade.
    const ClubVerifyOutcome resent = verifyClub(server->adminConninfo("old"));
    ASSERT_EQ(resent.refusals.size(), 1u);
    EXPECT_EQ(resent.refusals[0].mismatch,
              "match: the same match already counted as result " + sent.resultId);
    EXPECT_EQ(rowOf(club, "Вася").totals.victories, 1);
}

// The verifier plays replays with no window: it makes no Qt application, so
// no platform plugin is loaded, and with it no font and no fontconfig.
TEST_F(ClubVerify, TheVerifierProgramLoadsNoPlatformPlugin)
{
    auto club = openClub();
    const std::string session = sessionOf(*club, "Вася");
    club->sendResult(session, resultOf(playedReplay(PlayedMatch::Victory, "Вася", 400, 7)));
    // mkdtemp writes the chosen name over the X characters, so the path has to be a writable array
    // and not a string literal.
    char folder[] = "/tmp/equilo-verify-loader-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    // LD_DEBUG=files makes the glibc loader report the libraries it loads, and LD_DEBUG_OUTPUT
    // sends the report to files whose names start with the given path and end in a process number.
    // The settings stand before the program's name, so they apply to that command alone.
    const std::string command = std::string("LD_DEBUG=files LD_DEBUG_OUTPUT=") + folder + "/loader " +
                                EQUILO_CLUB_PROGRAM + " verify '" + server->adminConninfo() + "' 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_NE(output.find("Проверено: 1, отклонено: 0"), std::string::npos) << output;

    std::string loaded;
    // The report's file name holds a process number the test does not know, so every file in the
    // folder is read and joined.
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        loaded += text.str();
    }
    std::filesystem::remove_all(folder);
    // Looking for something absent proves nothing in an empty log. The program does load
    // libQt6Core, so finding that name shows the report was written before the checks below rely
    // on it.
    ASSERT_NE(loaded.find("libQt6Core"), std::string::npos) << "the loader wrote no log";
    std::istringstream lines(loaded);
    // The loader writes "dynamically loaded" for libraries opened while the program runs, which is
    // how Qt brings in its plugins. Libraries the program is linked against are reported in other
    // words and are passed over here.
    for (std::string line; std::getline(lines, line);)
        if (line.find("dynamically loaded") != std::string::npos) {
            EXPECT_EQ(line.find("/platforms/"), std::string::npos) << line;
            EXPECT_EQ(line.find("platformthemes"), std::string::npos) << line;
        }
}

} // namespace
} // namespace equilo::testing
