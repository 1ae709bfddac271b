// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One match played with no window and nobody at the keyboard: the game
// window's core driven by a virtual clock (the run's start at 0 ms, tick T at
// T x 100 ms), its keys from a key script or a replay, every box answered at
// once (the exit question Yes, any other box its default button). The
// headless runner and the replay check play their matches here.

#include "gamewindow/MatchSession.h"
#include "gamewindow/ViewLook.h"
#include "match/ContactIndex.h"
#include "match/MatchEvents.h"
#include "platform/Toolkit.h"
#include "render/WindowPictures.h"
#include "world/Catalogue.h"
#include "world/LevelReader.h"
#include "world/MatchState.h"
#include "world/ReplayFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace equilo {

// A screen of 60 frames a second against the 100 ms tick.
constexpr int kHeadlessFramesPerTick = 5;

struct HeadlessMatch {
    // What is played: the replay when set (its level, seed, zoom and keys,
    // up to its last tick; the fields below up to maxTicks are then unused),
    // else the level file at levelPath, or the random town.
    const Replay *replay = nullptr;
    bool randomTown = false;
    std::string levelPath;
    std::int64_t seed = 0; // the calendar seconds the run reads
    // Key-downs delivered just before their tick, in order (a key script).
    std::vector<ReplayKey> keys;
    std::int64_t maxTicks = 10000;

    // False: the rules alone, nothing drawn, not even the run's first
    // picture (checks).
    bool drawn = true;
    // The most contact tests the match may take (ContactIndex::testsMade):
    // the run stops after the tick in which they go beyond it. None by
    // default; the tests are counted either way.
    std::uint64_t contactTestLimit = ContactIndex::kNoTestLimit;
    // The window's look. With smooth motion, kHeadlessFramesPerTick frames
    // are drawn between ticks, evenly on the virtual clock.
    ViewLook look;
    // Hears every event of the match rules (a trace's cues); null for none.
    MatchEvents *eventObserver = nullptr;
    // Each box as it is shown, before it is answered.
    std::function<void(const MessageBoxRequest &)> onBox;
    // After the run's start (tick 0) and after each tick that ran, with the
    // core as it stands then (a trace line, a frame).
    std::function<void(const MatchSession &, std::int64_t tick)> afterTick;
    // After the run's start: false stops the run there, before any tick.
    std::function<bool(const MatchSession &)> beforeFirstTick;
    // Just before the close releases the level.
    std::function<void(const MatchSession &)> beforeClose;
};

struct HeadlessOutcome {
    bool levelObtained = false;
    bool stoppedBeforeFirstTick = false;
    // The contact tests went beyond contactTestLimit: the run stopped there.
    bool stoppedAtTestLimit = false;
    // The contact tests the match's ticks made.
    std::uint64_t contactTests = 0;
    // The subjects of the level as it was obtained.
    std::int64_t subjects = 0;
    LevelReadFailure levelFailure = LevelReadFailure::Ok;
    std::int64_t ticksPlayed = 0;
    bool leftWithEsc = false;
    // The red circles of the level before anything happened.
    std::int32_t redCirclesAtStart = 0;
    // The state at the close (the level released; the area, tally, view and
    // score remain).
    MatchState finalState;
    // The run's own recording (nothing when a replay was played).
    std::optional<Replay> replay;
};

// The catalogue and the pictures a headless match plays with, loaded once
// for the process on first use (the rules need only the pictures' sizes).
const ObjectCatalogue &headlessCatalogue();
const WindowPictures &headlessPictures();

HeadlessOutcome playHeadless(const ObjectCatalogue &catalogue, const WindowPictures &pictures,
                             const HeadlessMatch &match);

class HeadlessPlay;

// Plays one headless match after another on one game window core, as the
// game window plays its runs (each match as playHeadless plays it), so that
// what the core makes once is made once. Used by one thread at a time.
class HeadlessPlayer {
public:
    HeadlessPlayer(const ObjectCatalogue &catalogue, const WindowPictures &pictures);
    ~HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer &) = delete;
    HeadlessPlayer &operator=(const HeadlessPlayer &) = delete;

    HeadlessOutcome play(const HeadlessMatch &match);

private:
    std::unique_ptr<HeadlessPlay> play_;
};

} // namespace equilo
