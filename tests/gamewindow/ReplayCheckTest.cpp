// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a replay: played again headless, a doctored claim is named
// in one line, and a hostile replay ends within its own bounds.
#include "gamewindow/ReplayCheck.h"
#include "gamewindow/HeadlessMatch.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

namespace equilo::test {
namespace {

// The player and a red circle touching him: caught in the second tick, a
// victory in a 622 x 273 area (half perimeter 447).
const char *kCatchLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                          "0 100 100\n1 125 110\n0 4\n";
// The player alone: nothing to catch.
const char *kEmptyLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 1 1\n0 400 200\n0 0 0\n0 100 100\n0 4\n";

Replay recorded(const char *level, std::vector<ReplayKey> keys = {})
{
    HeadlessMatch match;
    match.levelPath = writeTempFile(level);
    match.seed = 11;
    match.keys = std::move(keys);
    const HeadlessOutcome outcome = playHeadless(testCatalogue(), testPictures(), match);
    EXPECT_TRUE(outcome.replay);
    return outcome.replay.value_or(Replay{});
}

ReplayVerdict check(const Replay &replay)
{
    return checkReplay(replay, testCatalogue(), testPictures());
}

TEST(ReplayCheck, AnHonestReplayHolds)
{
    const Replay replay = recorded(kCatchLevel);
    ASSERT_EQ(replay.match.result, MatchResult::Victory);
    ASSERT_EQ(replay.match.caught, 1);
    ASSERT_EQ(replay.match.ticks, 2);
    ASSERT_EQ(replay.match.score, 447 * 32);
    const ReplayVerdict verdict = check(replay);
    EXPECT_TRUE(verdict.holds) << verdict.mismatch;
    EXPECT_EQ(verdict.mismatch, "");

    // Slower than recorded, scored no higher than that time gives.
    Replay slower = replay;
    slower.match.elapsedMs = 4'000;
    slower.match.score = 447 * 32 / 4;
    EXPECT_TRUE(check(slower).holds) << check(slower).mismatch;
    // The timer's slack: 2 ticks in 190 ms may happen.
    Replay early = replay;
    early.match.elapsedMs = 190;
    EXPECT_TRUE(check(early).holds) << check(early).mismatch;
}

TEST(ReplayCheck, EachDoctoredClaimIsNamed)
{
    const Replay honest = recorded(kCatchLevel);
    struct Case {
        const char *what;
        std::function<void(Replay &)> doctor;
        std::string mismatch;
    };
    const Case cases[] = {
        {"outcome", [](Replay &r) { r.match.result = MatchResult::Defeat; },
         "outcome: replay says defeat, the match gives victory"},
        {"left", [](Replay &r) { r.match.leftEarly = true; },
         "left with Esc: replay says yes, the match gives no"},
        {"caught", [](Replay &r) { r.match.caught = 5; }, "caught: replay says 5, the match gives 1"},
        {"ticks", [](Replay &r) { r.match.ticks = 3; }, "ticks: replay says 3, the match gives 2"},
        {"ticks cut short", [](Replay &r) { r.match.ticks = 1; },
         "outcome: replay says victory, the match gives no result"},
        {"elapsed", [](Replay &r) { r.match.elapsedMs = 189; },
         "elapsed time: replay says 189 ms, 2 ticks take at least 190 ms"},
        {"score", [](Replay &r) { r.match.score += 1; },
         "score: replay says 14305, the match gives at most 14304"},
        {"score for the time", [](Replay &r) { r.match.elapsedMs = 4'000; },
         "score: replay says 14304, the match gives at most 3576"},
        {"rules", [](Replay &r) { r.rulesVersion = "0.2.0"; },
         "rules version: replay says 0.2.0, the match is 1"},
        {"level", [](Replay &r) { r.levelBytes = "garbage"; },
         "level: the match refuses it (a word that is not a decimal integer)"},
        {"debug key",
         [](Replay &r) {
             r.keys = {{1, 19}};
             r.match.ticks = 1;
             r.match.elapsedMs = 100;
         },
         "caught: replay says 1, the match gives 0"},
        {"debug key, caught claimed right",
         [](Replay &r) {
             r.keys = {{1, 19}};
             r.match.ticks = 1;
             r.match.caught = 0;
             r.match.elapsedMs = 100;
             r.match.score = 0;
         },
         "outcome: a victory forced with the debug key, which never counts"},
        {"keys beyond",
         [](Replay &r) {
             r.keys = {{1, 27}};
         },
         "outcome: replay says victory, the match gives no result"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Replay doctored = honest;
        c.doctor(doctored);
        const ReplayVerdict verdict = check(doctored);
        if (c.mismatch.empty()) {
            EXPECT_TRUE(verdict.holds) << verdict.mismatch;
            continue;
        }
        EXPECT_FALSE(verdict.holds);
        EXPECT_EQ(verdict.mismatch, c.mismatch);
        EXPECT_EQ(verdict.mismatch.find('\n'), std::string::npos);
    }
}

TEST(ReplayCheck, AVictoryThatCountsForNobodyDoesNotHold)
{
    const Replay empty = recorded(kEmptyLevel);
    ASSERT_EQ(empty.match.result, MatchResult::Victory);
    ASSERT_EQ(empty.match.ticks, 1);
    EXPECT_EQ(check(empty).mismatch,
              "outcome: a victory on a level without a red circle, which never counts");

    // Left at once, the same level is an honest replay of nothing.
    const Replay left = recorded(kEmptyLevel, {{1, 27}});
    ASSERT_TRUE(left.match.leftEarly);
    EXPECT_TRUE(check(left).holds) << check(left).mismatch;
}

TEST(ReplayCheck, AHostileReplayEndsWithinItsOwnBounds)
{
    // The most ticks a replay may claim, on a match that ends at once.
    Replay endless = recorded(kCatchLevel);
    endless.match.ticks = kMaxReplayTicks;
    EXPECT_EQ(check(endless).mismatch, "ticks: replay says 10000000, the match gives 2");

    // A crowded town claimed played for days is refused before it is played.
    std::string crowd = "0 0 2\n0 0 5000 5000\n0 0\n1 1 200 1\n0 4000 4000\n0 0 0\n";
    for (int i = 0; i < 200; ++i)
        crowd += std::to_string(i == 0 ? 0 : 1 + i % 3) + " " + std::to_string(40 + (i % 20) * 200) +
                 " " + std::to_string(40 + (i / 20) * 200) + "\n";
    crowd += "0 4\n";
    Replay crowded = recorded(kCatchLevel);
    crowded.levelBytes = crowd;
    crowded.match.ticks = kMaxReplayTicks;
    EXPECT_EQ(check(crowded).mismatch,
              "too long to check: 10000000 ticks of 200 subjects, beyond 200000000 subject-ticks");

    // A storm of debug victories, zoom keys and exit keys in one tick.
    Replay storm = recorded(kCatchLevel);
    for (int i = 0; i < 200'000; ++i)
        storm.keys.push_back({1, i % 3 == 0 ? 19 : i % 3 == 1 ? 109 : 254});
    storm.keys.push_back({2, 27});
    const ReplayVerdict verdict = check(storm);
    EXPECT_FALSE(verdict.holds);
    EXPECT_EQ(verdict.mismatch, "caught: replay says 1, the match gives 0");

    // Out of the format's bounds, as a replay built in memory may be.
    Replay zoomed = recorded(kCatchLevel);
    zoomed.startZoom = 0;
    EXPECT_FALSE(check(zoomed).holds);
    // Played back with its drawing, such a replay starts at the closest zoom.
    HeadlessMatch watched;
    watched.replay = &zoomed;
    std::int32_t zoomAtStart = 0;
    watched.afterTick = [&zoomAtStart](const MatchSession &core, std::int64_t tick) {
        if (tick == 0)
            zoomAtStart = core.state.view.zoom;
    };
    EXPECT_EQ(playHeadless(testCatalogue(), testPictures(), watched).ticksPlayed, 2);
    EXPECT_EQ(zoomAtStart, 1);
    Replay negative = recorded(kCatchLevel);
    negative.match.ticks = -1;
    EXPECT_FALSE(check(negative).holds);
}

// A level whose subjects all stand inside a pile of obstacles, with one red
// circle far away that keeps the match going: every subject meets every
// obstacle in each tick.
std::string pileLevel(int obstacles, int subjects)
{
    std::string level = "0 0 2\n0 0 40000 40000\n0 0\n" + std::to_string(obstacles) + " 1 " +
                        std::to_string(subjects) + " 1\n";
    level.reserve(std::size_t(obstacles) * 13 + std::size_t(subjects) * 16 + 64);
    for (int k = 0; k < obstacles; ++k)
        level += "25 " + std::to_string(2000 + k % 16) + ' ' + std::to_string(2000 + k / 16 % 16) + '\n';
    level += "0 0 0\n";
    for (int i = 0; i < subjects; ++i)
        level += i == 1 ? "1 39000 39000\n"
                        : std::to_string(i == 0 ? 0 : 2) + ' ' + std::to_string(2040 + i % 5) + ' ' +
                              std::to_string(2040 + i / 5 % 5) + '\n';
    return level + "0 4\n";
}

Replay claimedEndless(std::string level)
{
    Replay replay = recorded(kCatchLevel);
    replay.levelBytes = std::move(level);
    replay.match = {};
    replay.match.ticks = kMaxReplayTicks;
    replay.match.elapsedMs = kMaxReplayTicks * 100;
    replay.keys.clear();
    return replay;
}

TEST(ReplayCheck, TheWorstReplayOfTheFormatIsRefusedOnceItsBudgetIsSpent)
{
    // The most obstacles and subjects a level holds, piled, for the most
    // ticks a check plays of so many subjects: refused within the first tick
    // in which anybody moves, once the tests go beyond the budget, never
    // played on.
    const std::uint64_t budget = 3'000'000;
    Replay worst = claimedEndless(pileLevel(1 << 22, 4096));
    worst.match.ticks = kMaxCheckedSubjectTicks / 4096;
    worst.match.elapsedMs = worst.match.ticks * 100;
    ASSERT_LE(worst.levelBytes.size(), kMaxReplayLevelBytes);
    HeadlessMatch match;
    match.replay = &worst;
    match.drawn = false;
    match.contactTestLimit = budget;
    const HeadlessOutcome played = playHeadless(testCatalogue(), testPictures(), match);
    ASSERT_TRUE(played.levelObtained);
    EXPECT_TRUE(played.stoppedAtTestLimit);
    EXPECT_EQ(played.ticksPlayed, 2) << "nobody moves in the first tick";
    // Beyond the budget by one subject's pass at most: every obstacle, every
    // other subject and the area's edges.
    EXPECT_GT(played.contactTests, budget);
    EXPECT_LE(played.contactTests, budget + (1 << 22) + 4096 + 1);
    EXPECT_EQ(judgePlayedReplay(worst, played, budget).mismatch,
              "budget exceeded: the match takes more than 3000000 contact tests to check");
}

TEST(ReplayCheck, ABudgetBoundsTheCheckAndAPlayedMatchIsJudgedAlike)
{
    // 300 ticks of 40 subjects inside a pile of 500: about 20,000 tests a
    // tick, far beyond a budget of 1,000,000 and within one of 100,000,000.
    Replay piled = claimedEndless(pileLevel(500, 40));
    piled.match.ticks = 300;
    piled.match.elapsedMs = 30'000;
    HeadlessMatch unlimited;
    unlimited.replay = &piled;
    const HeadlessOutcome played = playHeadless(testCatalogue(), testPictures(), unlimited);
    ASSERT_EQ(played.ticksPlayed, 300);
    ASSERT_FALSE(played.stoppedAtTestLimit);
    ASSERT_GT(played.contactTests, 1'000'000u);
    ASSERT_LT(played.contactTests, 100'000'000u);
    for (const std::uint64_t budget : {std::uint64_t(1'000'000), std::uint64_t(100'000'000)}) {
        SCOPED_TRACE(budget);
        // What a check plays (stopped at its budget) and a run played whole
        // (the headless runner's, drawn) come to the same verdict.
        const ReplayVerdict checked = checkReplay(piled, testCatalogue(), testPictures(), budget);
        EXPECT_EQ(judgePlayedReplay(piled, played, budget).mismatch, checked.mismatch);
        if (budget < played.contactTests)
            EXPECT_EQ(checked.mismatch, "budget exceeded: the match takes more than 1000000 contact "
                                        "tests to check");
        else
            EXPECT_TRUE(checked.holds) << checked.mismatch;
    }
}

TEST(ReplayCheck, MangledReplaysAreRefusedOrCheckedNeverCrash)
{
    Replay honest = recorded(kCatchLevel, {{1, 39}, {1, 39}, {2, 32}});
    const std::string text = writeReplay(honest);
    std::mt19937 random(20);
    int parsed = 0;
    for (int round = 0; round < 400; ++round) {
        std::string mangled = text;
        for (int edits = 1 + int(random() % 3); edits > 0; --edits) {
            const std::size_t at = random() % mangled.size();
            switch (random() % 4) {
            case 0: mangled[at] = char(random() % 256); break;
            case 1: mangled.erase(at, 1 + random() % 8); break;
            case 2: mangled.insert(at, 1, "0123456789 \n*-"[random() % 15]); break;
            default: mangled[at] = char('0' + random() % 10); break;
            }
            if (mangled.empty())
                mangled = "x";
        }
        ReplayParse parse = parseReplay(mangled);
        if (parse.error != ReplayParseError::None)
            continue;
        ++parsed;
        // The largest counts are tested above; here only their sense.
        parse.replay.match.ticks = std::min<std::int64_t>(parse.replay.match.ticks, 20'000);
        const ReplayVerdict verdict = check(parse.replay);
        EXPECT_EQ(verdict.mismatch.find('\n'), std::string::npos);
        EXPECT_EQ(verdict.holds, verdict.mismatch.empty());
        // Watched, with its drawing, as the game window shows it.
        HeadlessMatch watched;
        watched.replay = &parse.replay;
        const HeadlessOutcome shown = playHeadless(testCatalogue(), testPictures(), watched);
        EXPECT_LE(shown.ticksPlayed, parse.replay.match.ticks);
    }
    EXPECT_GT(parsed, 20) << "enough mangled replays are still replays";
}

} // namespace
} // namespace equilo::test
