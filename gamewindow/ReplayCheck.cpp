// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/ReplayCheck.h"

#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/LevelReadReason.h"
#include "match/Motion.h"
#include "match/Score.h"
#include "world/RulesVersion.h"

#include <algorithm>
#include <optional>
#include <string>

namespace equilo {

namespace {

std::string resultName(MatchResult result)
{
    switch (result) {
    case MatchResult::None: return "no result";
    case MatchResult::Victory: return "victory";
    case MatchResult::Defeat: return "defeat";
    case MatchResult::Tribunal: return "tribunal";
    }
    // A value outside the four enumerators gets here and is named by its stored number, so that a
    // mismatch line still has something to show.
    return std::to_string(storedMatchResult(result));
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

ReplayVerdict refused(std::string mismatch) { return {false, std::move(mismatch)}; }

template <typename Value>
std::string differs(const char *what, const Value &claimed, const Value &found)
{
    return std::string(what) + ": replay says " + claimed + ", the match gives " + found;
}

// What is refused before anything is played.
std::optional<ReplayVerdict> refusedUnplayed(const Replay &replay)
{
    if (rulesVersionNamed(replay.rulesVersion) != kRulesVersion)
        return refused("rules version: replay says " + replay.rulesVersion + ", the match is " +
                       currentRulesText());
    // Both ends matter further down: the tick count is multiplied by the timer interval there, and
    // within these bounds the product is neither negative nor near the end of 64 bits.
    if (replay.match.ticks < 0 || replay.match.ticks > kMaxReplayTicks)
        return refused("ticks: replay says " + std::to_string(replay.match.ticks) +
                       ", beyond what a replay holds");
    if (replay.startZoom < 1 || replay.startZoom > kMaxReplayStartZoom)
        return refused("zoom: replay says " + std::to_string(replay.startZoom) +
                       ", beyond what a replay holds");
    return std::nullopt;
}

// Divides the limit instead of multiplying ticks by subjects, so nothing can overflow, and a level
// without subjects is let through before the division. With 25 subjects the quotient is 8,000,000:
// that many ticks pass, one more does not.
bool tooManySubjectTicks(const Replay &replay, std::int64_t subjects)
{
    return subjects != 0 && replay.match.ticks > kMaxCheckedSubjectTicks / subjects;
}

} // namespace

// Multiplies before dividing, so that the percentage is not lost to integer division. With a 100
// ms timer and 5 % slack a tick counts 95 ms, so 1000 ticks give 95,000 ms.
std::int64_t shortestPlayMs(std::int64_t ticks)
{
    return ticks * kTimerIntervalMs * (100 - kTimerSlackPercent) / 100;
}

ReplayVerdict checkReplay(const Replay &replay)
{
    return checkReplay(replay, headlessCatalogue(), headlessPictures());
}

ReplayVerdict checkReplay(const Replay &replay, const ObjectCatalogue &catalogue,
                          const WindowPictures &pictures, std::uint64_t contactTestBudget)
{
    return ReplayChecker(catalogue, pictures).check(replay, contactTestBudget);
}

ReplayChecker::ReplayChecker(const ObjectCatalogue &catalogue, const WindowPictures &pictures)
    : player_(catalogue, pictures)
{
}

ReplayVerdict ReplayChecker::check(const Replay &replay, std::uint64_t contactTestBudget)
{
    if (const std::optional<ReplayVerdict> verdict = refusedUnplayed(replay))
        return *verdict;
    HeadlessMatch match;
    match.replay = &replay;
    match.drawn = false;
    match.contactTestLimit = contactTestBudget;
    // The subject count is known only once the level is loaded, so this bound cannot be tested in
    // refusedUnplayed and is asked here, before any tick has cost time.
    match.beforeFirstTick = [&replay](const MatchSession &core) {
        return !tooManySubjectTicks(replay, std::int64_t(core.state.level.subjects().size()));
    };
    return judgePlayedReplay(replay, player_.play(match), contactTestBudget);
}

// The order of the tests decides which mismatch is named, as the first one returns. The tests of
// refusedUnplayed are repeated because a caller may bring a match that did not go through
// ReplayChecker::check.
ReplayVerdict judgePlayedReplay(const Replay &replay, const HeadlessOutcome &played,
                                std::uint64_t contactTestBudget)
{
    if (const std::optional<ReplayVerdict> verdict = refusedUnplayed(replay))
        return *verdict;
    if (!played.levelObtained)
        return refused(std::string("level: the match refuses it (") +
                       levelReadReason(played.levelFailure) + ")");
    // The product is tested again beside the flag, so that a match played to its end without the
    // hook of ReplayChecker::check gets the same verdict.
    if (played.stoppedBeforeFirstTick || tooManySubjectTicks(replay, played.subjects))
        return refused("too long to check: " + std::to_string(replay.match.ticks) + " ticks of " +
                       std::to_string(played.subjects) + " subjects, beyond " +
                       std::to_string(kMaxCheckedSubjectTicks) + " subject-ticks");
    // Comes before the state is compared: a match cut off at its limit has an unfinished final
    // state, which would be reported as a wrong outcome. Using exactly the budget still passes.
    if (played.contactTests > contactTestBudget)
        return refused("budget exceeded: the match takes more than " +
                       std::to_string(contactTestBudget) + " contact tests to check");

    const MatchState &state = played.finalState;
    if (replay.match.result != state.tally.result)
        return refused(
            differs("outcome", resultName(replay.match.result), resultName(state.tally.result)));
    if (replay.match.leftEarly != played.leftWithEsc)
        return refused(
            differs("left with Esc", yesNo(replay.match.leftEarly), yesNo(played.leftWithEsc)));
    if (replay.match.caught != state.tally.caughtCount)
        return refused(differs("caught", std::to_string(replay.match.caught),
                               std::to_string(state.tally.caughtCount)));
    if (replay.match.ticks != played.ticksPlayed)
        return refused(
            differs("ticks", std::to_string(replay.match.ticks), std::to_string(played.ticksPlayed)));
    // The claimed result already equals the played one here, so testing the played state covers
    // the claim too.
    if (state.tally.result == MatchResult::Victory && state.tally.debugVictory)
        return refused("outcome: a victory forced with the debug key, which never counts");
    if (state.tally.result == MatchResult::Victory && played.redCirclesAtStart == 0)
        return refused("outcome: a victory on a level without a red circle, which never counts");

    const std::int64_t shortestMs = shortestPlayMs(replay.match.ticks);
    if (replay.match.elapsedMs < shortestMs)
        return refused("elapsed time: replay says " + std::to_string(replay.match.elapsedMs) + " ms, " +
                       std::to_string(replay.match.ticks) + " ticks take at least " +
                       std::to_string(shortestMs) + " ms");
    // The lower of two scores is the cap, since a long claimed time can wrap to a short one when
    // whole days are dropped. For 1000 ticks a claim of 86,400,000 ms would count as 0 ms; the
    // score at 95,000 ms then holds it down.
    const std::int32_t allowed = std::min(matchScore(state, replay.match.elapsedMs),
                                          matchScore(state, std::max(shortestMs, std::int64_t(0))));
    // A claim below the cap is accepted; only a higher one is refused.
    if (replay.match.score > allowed)
        return refused("score: replay says " + std::to_string(replay.match.score) +
                       ", the match gives at most " + std::to_string(allowed));
    // The score handed back is worked out from the timer's nominal pace, not from the claimed
    // time: 1000 ticks count as 100,000 ms.
    return {true, {}, matchScore(state, replay.match.ticks * kTimerIntervalMs)};
}

} // namespace equilo
