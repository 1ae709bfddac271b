// SPDX-License-Identifier: GPL-3.0-or-later
// Replays in the game window: a match run records the keys the match took
// and what it claimed; the replay checks out and plays back to the same
// state; a playback ignores the keyboard but for the end screen's key.
#include "gamewindow/CommandCodes.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "tests/support/WindowFixture.h"
#include "world/RulesVersion.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace equilo::test {
namespace {

// Player at (100, 100), a red circle at (300, 150), an obstacle, a stone.
const char *kSmallLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                          "0 100 100\n1 300 150\n0 4\n";

using SubjectFacts = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool>;

// Copies the facts out by value, so the list stays as it was while the run goes on or closes. Two
// lists are equal only when they have the same number of subjects, in the same order, with each
// place, speed and active flag equal.
std::vector<SubjectFacts> subjectFacts(const MatchState &state)
{
    std::vector<SubjectFacts> facts;
    for (const Subject &s : state.level.subjects())
        facts.emplace_back(s.fixLeft, s.fixTop, s.vx, s.vy, s.active);
    return facts;
}

// What a played-back run shows just before its close.
struct PlayedBack {
    HeadlessOutcome outcome;
    std::vector<SubjectFacts> subjects;
    std::int32_t zoom = 0;
    std::int32_t pageX = 0;
};

// Plays the replay from start to close without a window run and keeps what has to be read before
// the close. A playback gives the player's own zoom back when it finishes, so the zoom the replay
// ended on has to be taken in the callback and not from the session afterwards.
PlayedBack playBack(const Replay &replay)
{
    PlayedBack played;
    HeadlessMatch match;
    match.replay = &replay;
    // The lambda writes into played by reference; that holds because playHeadless runs within this
    // function, while played is still alive.
    match.beforeClose = [&played](const MatchSession &core) {
        played.subjects = subjectFacts(core.state);
        played.zoom = core.state.view.zoom;
        played.pageX = core.state.view.pageX;
    };
    played.outcome = playHeadless(testCatalogue(), testPictures(), match);
    return played;
}

// The game window's keys: Pause and P pause, no debug victory.
struct GameRun : WindowRun {
    GameRun() { core.pauseKeysEnabled = true; }
};

// A key is stamped with the tick that will take it, which is the number of ticks played plus one.
// Here the ticks run 1 to 3, 4, 5 to 6, 7, 8 to 9 and 10, so the two SteerRight presses get 4,
// Grenade 5, SteerDown and ZoomOut 8, and the last SteerUp and Leave 11.
TEST(ReplayRecording, TheKeysTheMatchTookAndWhatTheRunClaimedAreRecorded)
{
    GameRun run;
    // A clock that does not start at zero shows that the play time is measured from the run's
    // start: counted from zero, the 1'100 ms expected below would be 6'100.
    run.toolkit.clockMs = 5'000;
    run.startOnLevel(kSmallLevel, 77);
    run.ticks(3);
    run.key(MatchCommand::SteerRight);
    run.key(MatchCommand::SteerRight);
    run.tick();
    run.key(MatchCommand::Grenade);
    run.ticks(2);
    run.key(MatchCommand::Pause);     // pauses: not part of the match
    run.key(MatchCommand::SteerLeft); // ignored while paused
    // Half a minute goes by while the match is paused; if it counted as play, the elapsed time
    // below would be 31'100 ms.
    run.toolkit.clockMs += 30'000;
    run.key(MatchCommand::Pause);
    run.tick();
    run.key(MatchCommand::SteerDown);
    run.key(MatchCommand::ZoomOut);
    run.key(MatchCommand::CloseEndScreen); // acts on nothing in a match
    run.ticks(2);
    // The first Leave takes the No and the match goes on for another tick; the second takes the
    // Yes and ends it.
    run.toolkit.boxAnswers = {BoxAnswer::No, BoxAnswer::Yes};
    run.key(MatchCommand::Leave); // answered No: not part of the match
    run.tick();
    run.key(MatchCommand::SteerUp);
    run.key(MatchCommand::Leave);
    // Taken before the extra tick, so that the comparison after it proves that a tick following
    // the confirmed Leave moves no subject.
    const std::vector<SubjectFacts> atClose = subjectFacts(run.core.state);
    run.tick(); // a timer event before the window closes: the match was left
    EXPECT_EQ(subjectFacts(run.core.state), atClose);
    const std::int32_t zoomAtClose = run.core.state.view.zoom;
    ASSERT_TRUE(run.closeIfAsked());

    const std::optional<Replay> replay = run.core.lastReplay();
    ASSERT_TRUE(replay);
    // Both presses of the same key in tick 4 are kept. Missing are the two Pause keys, the
    // SteerLeft between them, CloseEndScreen and the refused Leave. The keys of tick 11 come after
    // the last tick played, 10, and still belong to the replay: without the final 27 a playback
    // would not know that the match was left.
    const std::vector<ReplayKey> expectedKeys = {{4, 39},  {4, 39},  {5, 32}, {8, 40},
                                                 {8, 109}, {11, 38}, {11, 27}};
    EXPECT_EQ(replay->keys, expectedKeys);
    EXPECT_EQ(replay->match.ticks, 10);
    EXPECT_TRUE(replay->match.leftEarly);
    EXPECT_EQ(replay->match.result, MatchResult::None);
    EXPECT_EQ(replay->match.caught, run.core.state.tally.caughtCount);
    // Ten ticks of 100 ms make 1'000; the timer event after the Leave moves the clock another 100
    // although it plays no tick.
    EXPECT_EQ(replay->match.elapsedMs, 1'100)
        << "ten ticks and the wait for the close; the pause is not play";
    EXPECT_EQ(replay->match.score, run.core.state.tally.matchScore);
    EXPECT_EQ(replay->seed, 77);
    // The start's calendar time is also the seed: 77 seconds after the epoch is 00:01:17.
    EXPECT_EQ(replay->date, "1970-01-01T00:01:17Z");
    EXPECT_EQ(replay->rulesVersion, "1");
    EXPECT_EQ(replay->player, "") << "the shell names the player";
    EXPECT_EQ(replay->source, ReplayLevelSource::LevelFile);
    EXPECT_EQ(replay->levelBytes, kSmallLevel);
    // The zoom at the start of the match, not at its end: the ZoomOut on the way is among the keys
    // and would be applied twice if this held the later zoom.
    EXPECT_EQ(replay->startZoom, 2);

    // The replay is tested in two ways: checkReplay compares the claims it carries with what the
    // keys lead to, and playBack lets the test compare the subjects and zoom itself.
    const ReplayVerdict verdict = checkReplay(*replay, testCatalogue(), testPictures());
    EXPECT_TRUE(verdict.holds) << verdict.mismatch;
    const PlayedBack played = playBack(*replay);
    EXPECT_EQ(played.outcome.ticksPlayed, 10);
    EXPECT_TRUE(played.outcome.leftWithEsc);
    EXPECT_EQ(played.subjects, atClose);
    EXPECT_EQ(played.zoom, zoomAtClose);
    EXPECT_FALSE(played.outcome.replay) << "a playback records nothing";
}

TEST(ReplayRecording, AWonMatchFromTheRandomTownChecksOutAndPlaysBackTheSame)
{
    // Steer at the red circles of a random town until the match ends.
    WindowRun run;
    run.startRandom(1'765'800'000);
    // Counts the ticks played so far, so a key sent at count n goes into tick n + 1. SteerRight
    // falls on counts 3, 17, 31, SteerDown on 10, 24, 38, and Grenade on 20, 70, 120. The
    // increment also runs after the tick that ends the match, so the count then equals the ticks
    // played.
    std::int64_t ticks = 0;
    for (; ticks < 3000 && !run.core.state.tally.matchOver; ++ticks) {
        if (ticks % 7 == 3)
            run.key(ticks % 14 == 3 ? MatchCommand::SteerRight : MatchCommand::SteerDown);
        if (ticks % 50 == 20)
            run.key(MatchCommand::Grenade);
        run.tick();
    }
    ASSERT_TRUE(run.core.state.tally.matchOver) << "the storm ends the match";
    const std::vector<SubjectFacts> atEnd = subjectFacts(run.core.state);
    run.key(MatchCommand::CloseEndScreen);
    ASSERT_TRUE(run.closeIfAsked());
    const std::optional<Replay> replay = run.core.lastReplay();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->source, ReplayLevelSource::RandomTown);
    EXPECT_FALSE(replay->match.leftEarly);
    EXPECT_EQ(replay->match.result, run.core.state.tally.result);
    EXPECT_EQ(replay->match.ticks, ticks);
    // Nothing is added to the play time after the tick that ended the match; the key that closes
    // the end screen costs no time.
    EXPECT_EQ(replay->match.elapsedMs, ticks * 100);

    const ReplayVerdict verdict = checkReplay(*replay, testCatalogue(), testPictures());
    EXPECT_TRUE(verdict.holds) << verdict.mismatch;
    const PlayedBack played = playBack(*replay);
    EXPECT_EQ(played.subjects, atEnd);
    EXPECT_EQ(played.outcome.finalState.tally.result, run.core.state.tally.result);
    EXPECT_EQ(played.outcome.finalState.tally.matchScore, run.core.state.tally.matchScore);
}

// A replay starts from its zoom and its keys alone, so a request already pending when the run
// starts has to become a key of tick 1, or the playback would miss it.
TEST(ReplayRecording, RequestsLeftOverFromTheRunBeforeAndItsZoomAreRecorded)
{
    WindowRun run;
    // A zoom chosen in an earlier run, and a zoom-out asked for and never
    // applied before that run was left.
    run.core.state.view.zoom = 3;
    run.core.state.run.zoomOutRequest = true;
    run.startRandom(5);
    run.key(MatchCommand::Grenade);
    run.ticks(4);
    run.toolkit.defaultYesNo = BoxAnswer::Yes;
    run.key(MatchCommand::Leave);
    ASSERT_TRUE(run.closeIfAsked());
    const std::optional<Replay> replay = run.core.lastReplay();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->startZoom, 3);
    // The pending zoom-out is written as 109 in tick 1, ahead of the Grenade pressed after the
    // start. Leave comes after four ticks and so gets 5.
    const std::vector<ReplayKey> expectedKeys = {{1, 109}, {1, 32}, {5, 27}};
    EXPECT_EQ(replay->keys, expectedKeys);
    const PlayedBack played = playBack(*replay);
    // Start zoom 3 and one zoom-out give 4. The playback has no pending request of its own, so
    // this step can only come from the recorded key.
    EXPECT_EQ(played.zoom, 4);
    EXPECT_EQ(played.zoom, run.core.state.view.zoom);
}

// Three runs that end without a match having been played: one that edits, one whose level text is
// refused, and one that is started but never begun. Each is closed directly with finishRun, and
// none may leave a replay.
TEST(ReplayRecording, NothingIsRecordedWithoutAMatch)
{
    WindowRun editing;
    editing.startEditor();
    editing.key(MatchCommand::SteerRight);
    editing.core.finishRun();
    EXPECT_FALSE(editing.core.lastReplay()) << "an editing run";

    WindowRun refused;
    refused.startOnLevel("not a level");
    EXPECT_TRUE(refused.core.levelFailed());
    refused.core.finishRun();
    EXPECT_FALSE(refused.core.lastReplay()) << "a level that was not read";

    WindowRun unpainted;
    unpainted.core.state.run.loadFromFile = false;
    unpainted.core.startRun();
    unpainted.core.finishRun();
    EXPECT_FALSE(unpainted.core.lastReplay()) << "a run closed before it began";
}

TEST(ReplayRecording, APlaybackTakesItsKeysFromTheReplayAndIgnoresTheKeyboard)
{
    WindowRun original;
    original.startOnLevel(kSmallLevel, 9);
    original.key(MatchCommand::SteerRight);
    original.ticks(2);
    original.key(MatchCommand::SteerDown);
    original.key(MatchCommand::ZoomIn);
    original.ticks(3);
    const std::vector<SubjectFacts> atClose = subjectFacts(original.core.state);
    // Closed directly, without a Leave key, so the replay ends after its fifth tick with no key to
    // leave by.
    original.core.finishRun();
    const std::optional<Replay> replay = original.core.lastReplay();
    ASSERT_TRUE(replay);
    ASSERT_EQ(replay->match.ticks, 5);

    GameRun playback;
    playback.core.state.view.zoom = 5; // the watcher's own zoom
    // The session is handed a pointer into the optional, so the replay has to outlive the run that
    // plays it; declaring it before the playback ensures that.
    playback.core.setPlayback(&*replay);
    playback.showAndBegin();
    EXPECT_TRUE(playback.core.playingBack());
    EXPECT_EQ(playback.core.state.view.zoom, 2) << "the recorded match's zoom";
    // The over check comes before each tick, the fifth included: the playback may report its end
    // only once the last recorded tick has run.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(playback.core.playbackOver());
        playback.key(MatchCommand::SteerLeft);
        playback.key(MatchCommand::Grenade);
        playback.key(MatchCommand::Pause);
        playback.tick();
        EXPECT_EQ(playback.core.playbackTicksPlayed(), i + 1);
    }
    // Pause is a toggle and was pressed five times, an odd number, so the run would stand paused
    // here if the keyboard were heard.
    EXPECT_FALSE(playback.core.paused());
    EXPECT_FALSE(playback.core.state.grenade.grenadeRequest);
    EXPECT_EQ(subjectFacts(playback.core.state), atClose);
    EXPECT_TRUE(playback.core.playbackOver()) << "every recorded tick ran";
    playback.tick();
    EXPECT_EQ(playback.core.playbackTicksPlayed(), 5) << "no tick beyond the replay";
    playback.core.finishRun();
    EXPECT_FALSE(playback.core.lastReplay());
    EXPECT_EQ(playback.core.state.view.zoom, 5) << "the watcher's zoom comes back";
    EXPECT_TRUE(playback.toolkit.boxes.empty());
}

TEST(ReplayRecording, APlaybackLeavesWhereTheReplayLeftWithoutAskingAndItsEndScreenTakesAKey)
{
    // Left with Esc: the playback asks nothing and asks to close.
    WindowRun left;
    left.startOnLevel(kSmallLevel, 3);
    left.ticks(2);
    left.key(MatchCommand::Leave);
    left.closeIfAsked();
    const std::optional<Replay> leftReplay = left.core.lastReplay();
    ASSERT_TRUE(leftReplay);

    WindowRun watchLeft;
    watchLeft.core.setPlayback(&*leftReplay);
    watchLeft.showAndBegin();
    // More ticks are asked for than the replay has. Two are played, then the Leave stamped 3 goes
    // in; the ticks left over must neither play on nor ask to close again.
    watchLeft.ticks(5);
    EXPECT_EQ(watchLeft.core.playbackTicksPlayed(), 2);
    EXPECT_TRUE(watchLeft.core.playbackOver());
    EXPECT_EQ(watchLeft.host.closeRequests, 1);
    EXPECT_TRUE(watchLeft.toolkit.boxes.empty()) << "no exit question";

    // Won with the debug key: the end screen waits for a key, arrows aside.
    WindowRun won;
    won.startOnLevel(kSmallLevel, 3);
    won.tick();
    won.key(MatchCommand::DebugVictory);
    won.tick();
    ASSERT_TRUE(won.core.state.tally.matchOver);
    won.key(MatchCommand::CloseEndScreen);
    won.closeIfAsked();
    const std::optional<Replay> wonReplay = won.core.lastReplay();
    ASSERT_TRUE(wonReplay);
    // One tick had run, so the debug victory belongs to tick 2. The key that closed the end screen
    // is not recorded, which is why a playback of a won match has to wait for the watcher's key.
    EXPECT_EQ(wonReplay->keys, (std::vector<ReplayKey>{{2, 19}}));

    GameRun watchWon; // the game window's Pause pauses, yet the replay's is the debug victory
    watchWon.core.setPlayback(&*wonReplay);
    watchWon.showAndBegin();
    watchWon.ticks(3);
    EXPECT_TRUE(watchWon.core.state.tally.matchOver);
    EXPECT_EQ(watchWon.core.state.tally.result, MatchResult::Victory);
    EXPECT_TRUE(watchWon.core.playbackOver());
    watchWon.key(MatchCommand::SteerLeft);
    EXPECT_EQ(watchWon.host.closeRequests, 0);
    watchWon.key(MatchCommand::CloseEndScreen);
    EXPECT_EQ(watchWon.host.closeRequests, 1);
}

TEST(ReplayRecording, APausedPlaybackStandsStillAndStepsOneTickAtATime)
{
    WindowRun original;
    original.startOnLevel(kSmallLevel, 21);
    // Entry i holds the subjects after tick i + 1, so the state after three ticks is afterTick[2].
    std::vector<std::vector<SubjectFacts>> afterTick;
    for (int i = 0; i < 6; ++i) {
        original.key(i % 2 ? MatchCommand::SteerRight : MatchCommand::SteerDown);
        original.tick();
        afterTick.push_back(subjectFacts(original.core.state));
    }
    original.core.finishRun();
    const std::optional<Replay> replay = original.core.lastReplay();
    ASSERT_TRUE(replay);

    GameRun watch;
    watch.core.setPlayback(&*replay);
    watch.showAndBegin();
    watch.ticks(2);
    watch.core.setPlaybackPaused(true);
    EXPECT_TRUE(watch.core.paused());
    EXPECT_FALSE(watch.host.timerOn);
    constexpr Colour kCaptionBoard = rgb(10, 10, 50);
    // The caption is recognised by one pixel, at (236, 201). The same pixel is read again after
    // the step, since a tick that draws the view must not leave the caption wiped out while the
    // pause lasts.
    EXPECT_EQ(watch.core.window.pixel(5 + 311 - 80, 100 + 136 - 35), kCaptionBoard);
    // The timer is off, yet these ticks are sent by hand: a late timer event must not move a
    // paused playback either.
    watch.ticks(3);
    EXPECT_EQ(watch.core.playbackTicksPlayed(), 2) << "no tick while paused";

    // Plays tick 3 together with its recorded SteerDown, and leaves the pause on.
    watch.core.stepPlayback();
    EXPECT_EQ(watch.core.playbackTicksPlayed(), 3);
    EXPECT_EQ(subjectFacts(watch.core.state), afterTick[2]) << "the step delivers its tick's keys";
    EXPECT_TRUE(watch.core.paused());
    EXPECT_EQ(watch.core.window.pixel(5 + 311 - 80, 100 + 136 - 35), kCaptionBoard);

    watch.core.setPlaybackPaused(false);
    EXPECT_FALSE(watch.core.paused());
    EXPECT_TRUE(watch.host.timerOn);
    // Three of these five ticks finish the replay, 3 + 3 = 6; the other two play nothing.
    watch.ticks(5);
    EXPECT_EQ(watch.core.playbackTicksPlayed(), 6);
    EXPECT_EQ(subjectFacts(watch.core.state), afterTick[5]);
    EXPECT_TRUE(watch.core.playbackOver());
    watch.core.setPlaybackPaused(true);
    EXPECT_FALSE(watch.core.paused()) << "nothing left to pause";

    // Outside a playback the controls do nothing.
    GameRun game;
    game.startOnLevel(kSmallLevel, 21);
    game.core.setPlaybackPaused(true);
    EXPECT_FALSE(game.core.paused());
}

} // namespace
} // namespace equilo::test
