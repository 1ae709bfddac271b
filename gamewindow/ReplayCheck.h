// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check of a replay before its result counts: the match is played again
// headless, with the rules alone, and must come out as the replay claims.

#include "gamewindow/HeadlessMatch.h"
#include "render/WindowPictures.h"
#include "world/Catalogue.h"
#include "world/ReplayFile.h"
#include "world/ReplayVerdict.h"

#include <cstdint>

namespace equilo {

// The game's 100 ms timer is a coarse one, which may fire up to 5 % early:
// a claimed play time may be that much shorter than its ticks.
inline constexpr std::int64_t kTimerSlackPercent = 5;

// The bound on a check's work known before it plays: ticks x subjects of
// the level. A town played for longer does not hold ("too long to check"):
// the format's most ticks, 10,000,000, pass it on levels of up to 20
// subjects, an editor's level of 25 for over nine days of play, and the
// largest a level file may hold (4096 subjects) for 81 minutes. The budget
// of contact tests below bounds what it lets through.
inline constexpr std::int64_t kMaxCheckedSubjectTicks = 200'000'000;

// The most contact tests a check takes on (ContactIndex::testsMade: every
// box a moving subject's was tested against, and once for each subject's
// pass the playing area's edges). The check stops as soon as its match goes
// beyond them, with the pass under way, and the replay does not hold
// ("budget exceeded"). The rules' work is about proportional to this count
// (contact_load_bench and check_budget_bench measure it); a tick of the
// random town takes about 200 tests, so an honest replay of it is checked
// for over five days of play.
inline constexpr std::uint64_t kMaxCheckedContactTests = 1'000'000'000;

// The shortest play time, in ms, that ticks may have taken.
std::int64_t shortestPlayMs(std::int64_t ticks);

// The replay holds when it is of this program's rules, its level is read,
// and played again it comes out with the same result, the same leaving with
// Esc, the same catches and the same number of ticks; when its claimed time
// is no shorter than its ticks allow; and when its score is no higher than
// the match's score function gives for that time (nor for the shortest time
// the ticks allow, since the function drops whole days). A victory that does
// not count for anybody does not hold either: one forced with the debug key,
// or won on a level without a red circle. Otherwise mismatch names the first
// thing that differs, in one English line.
//
// The time is bounded by the replay's ticks (at most kMaxReplayTicks), by
// kMaxCheckedSubjectTicks and by kMaxCheckedContactTests. Uses the process's
// random generator: not to be run beside another match of the same process.
ReplayVerdict checkReplay(const Replay &replay);
// The same with the caller's catalogue and pictures, and a budget of
// contact tests.
ReplayVerdict checkReplay(const Replay &replay, const ObjectCatalogue &catalogue,
                          const WindowPictures &pictures,
                          std::uint64_t contactTestBudget = kMaxCheckedContactTests);

// The verdict on a replay whose match has been played already, as a check
// plays it (HeadlessMatch::replay): the run's own drawing and look may differ,
// as nothing of the match depends on them, and so may its limit of contact
// tests, as long as it is none or the budget. The same verdict as
// checkReplay's.
ReplayVerdict judgePlayedReplay(const Replay &replay, const HeadlessOutcome &played,
                                std::uint64_t contactTestBudget = kMaxCheckedContactTests);

// Checks one replay after another on one headless core (a verifier's
// thread keeps one): what a check sets up once, such as the window's
// surface, is set up once. Used by one thread at a time.
class ReplayChecker {
public:
    ReplayChecker(const ObjectCatalogue &catalogue, const WindowPictures &pictures);

    ReplayVerdict check(const Replay &replay, std::uint64_t contactTestBudget = kMaxCheckedContactTests);

private:
    HeadlessPlayer player_;
};

} // namespace equilo
