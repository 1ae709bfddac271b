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

// The most work a check takes on: ticks x subjects of the level (about a
// minute of a core). A town played for longer does not hold ("too long to
// check"): the format's most ticks, 10,000,000, are checked on levels of up
// to 20 subjects, an editor's level of 25 for over nine days of play, and the
// largest a level file may hold (4096 subjects) for 81 minutes.
inline constexpr std::int64_t kMaxCheckedSubjectTicks = 200'000'000;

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
// The time is bounded by the replay's ticks (at most kMaxReplayTicks) and
// by kMaxCheckedSubjectTicks. Uses the process's random generator: not to be run
// beside another match of the same process.
ReplayVerdict checkReplay(const Replay &replay);
// The same with the caller's catalogue and pictures.
ReplayVerdict checkReplay(const Replay &replay, const ObjectCatalogue &catalogue,
                          const WindowPictures &pictures);

// Checks one replay after another on one headless core (a verifier's
// thread keeps one): what a check sets up once, such as the window's
// surface, is set up once. Used by one thread at a time.
class ReplayChecker {
public:
    ReplayChecker(const ObjectCatalogue &catalogue, const WindowPictures &pictures);

    ReplayVerdict check(const Replay &replay);

private:
    HeadlessPlayer player_;
};

} // namespace equilo
