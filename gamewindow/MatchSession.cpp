// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/MatchSession.h"

#include "gamewindow/PlainFileBytes.h"
#include "gamewindow/ReentryGuard.h"
#include "match/Score.h"
#include "platform/Toolkit.h"
#include "render/Frame.h"
#include "render/WorldView.h"
#include "world/BlankLevel.h"
#include "world/LevelReader.h"
#include "world/RandomLevel.h"

#include <algorithm>
#include <span>

namespace equilo {

MatchSession::MatchSession(const ObjectCatalogue &catalogue, const WindowPictures &pictures,
                           Toolkit &toolkit, GameWindowHost &host)
    : catalogue_(catalogue), pictures_(pictures), toolkit_(toolkit), host_(host)
{
    targets.window = &window;
}

void MatchSession::setTimerEnabled(bool enabled)
{
    timerEnabled_ = enabled;
    // While time is frozen the timer stays off; the last thaw starts it. An
    // editing run has no tick to run: its timer would only wake the game.
    host_.setTimerEnabled(enabled && !timeFrozen() && !state.run.editorMode);
    updateFrames();
}

void MatchSession::closeWindow()
{
    closeAsked_ = true;
    host_.requestClose();
}

void MatchSession::requestRun(const RunRequest &request)
{
    state.run.editorMode = request.editing;
    state.run.loadFromFile = request.level == RunRequest::Level::File;
    if (request.level == RunRequest::Level::File)
        state.run.levelPath = request.levelPath;
}

RunResult MatchSession::runResult() const
{
    RunResult result;
    result.match.result = state.tally.result;
    result.match.caught = state.tally.caughtCount;
    result.match.score = state.tally.matchScore;
    result.match.debugVictory = state.tally.debugVictory;
    result.match.nothingToCatch = redCirclesAtStart_ == 0;
    result.match.leftEarly = leftWithEsc_;
    result.match.ticks = ticksPlayed_;
    result.levelRefused = levelFailed_;
    result.replay = recorder_.lastReplay();
    if (result.replay)
        result.match.elapsedMs = result.replay->match.elapsedMs;
    return result;
}

RunResult MatchSession::endedRunResult() const
{
    RunResult result = runResult();
    const std::int64_t endMs = matchEndMs_.value_or(toolkit_.nowMs());
    const std::int64_t elapsedMs = endMs - state.run.playStartMs;
    result.match.score = matchScore(state, elapsedMs);
    result.replay.reset();
    if (runHadLevel_)
        result.replay = recorder_.closed(state, ticksPlayed_, leftWithEsc_, elapsedMs,
                                         result.match.score);
    if (result.replay)
        result.match.elapsedMs = result.replay->match.elapsedMs;
    return result;
}

void MatchSession::startRun()
{
    windowTouched();
    if (state.run.runStarted)
        return;
    state.run.runStarted = false;
    state.tally.selfBlown = false;
    state.tally.tribunalFlag = false;
    busy_.tick = false;
    targets.backBufferReady = false;
    state.run.motionStarted = false;
    state.grenade.grenadePlaced = false;
    state.grenade.grenadeRequest = false;
    state.grenade.blastPending = false;
    state.tally.caughtCount = 0;
    state.tally.redCircleTotal = 0;
    state.level.chosenGrenadeSlot = 0;
    state.tally.result = MatchResult::None;
    state.tally.debugVictory = false;
    levelReady_ = false;
    levelFailed_ = false;
    levelReadFailure_ = LevelReadFailure::Ok;
    endPausedSpan();
    caughtBeforeDebugKey_ = 0;
    ticksPlayed_ = 0;
    leftWithEsc_ = false;
    closeAsked_ = false;
    runHadLevel_ = false;
    recorder_.forget();
    forgetLook();
    // A playback records nothing; neither does an editing run.
    if (!playback_.start(state) && !state.run.editorMode)
        recorder_.begin(state.view.zoom);
    // Nothing of the previous run shows behind this run's first boxes (a
    // level that cannot be read) or before it begins.
    if (!startsUnseen)
        window.fillRect(0, 0, window.width(), window.height(), rgb(0, 0, 0));
}

void MatchSession::paint()
{
    windowTouched();
    // Before the run begins there is nothing to draw: startRun left the
    // window black.
    if (modal_.dialogOpen || busy_.paint || !state.run.runStarted)
        return;
    const ReentryGuard painting(busy_.paint);

    if (!targets.backBufferReady)
        targets.createBackBuffer(window.width(), window.height());
    // A paint restores the frame; in a match the view comes back with the
    // next tick's copy.
    drawFrame(state, window);
    if (state.run.editorMode && levelReady_)
        refreshView();
}

void MatchSession::beginRun()
{
    windowTouched();
    if (state.run.runStarted || busy_.paint)
        return;
    // It draws the window's first picture; the refusal's boxes may run a
    // nested event loop, and no paint runs inside it.
    const ReentryGuard painting(busy_.paint);
    if (!targets.backBufferReady)
        targets.createBackBuffer(window.width(), window.height());

    state.run.runStarted = true;
    state.tally.matchOver = false;
    state.run.playStartMs = toolkit_.nowMs();
    matchEndMs_.reset();
    // A freeze that began before the run's start holds no play before it.
    if (timeFrozen())
        frozenSinceMs_ = state.run.playStartMs;
    redCirclesAtStart_ = 0;

    state.view.screenWidth = window.width();
    state.view.screenHeight = window.height();
    state.view.viewLeft = 5;
    state.view.viewTop = 100;
    state.view.viewRight = state.view.screenWidth - 5;
    state.view.viewBottom = state.view.screenHeight - 80;
    state.level.areaLeft = 0;
    state.level.areaTop = 0;
    state.level.areaRight = state.view.viewRight - state.view.viewLeft;
    state.level.areaBottom = state.view.viewBottom - state.view.viewTop;
    state.view.pageX = 0;
    state.view.pageY = 0;

    if (!obtainLevel()) {
        // Nothing to play: back to the caller with no result. The timer stays
        // off, so no tick ever sees the missing level.
        levelFailed_ = true;
        closeWindow();
        return;
    }
    levelReady_ = true;
    runHadLevel_ = true;
    recorder_.notePendingRequests(state);
    redCirclesAtStart_ = state.tally.redCircleTotal;
    if (state.run.editorMode && editor)
        editor->runStarted(*this);

    targets.createBlastSave();
    if (!startsUnseen) {
        window.fillRect(0, 0, window.width(), window.height(), rgb(0, 0, 0));
        drawFrame(state, window);
        targets.backBuffer.fillRect(0, 0, viewWidth(state), viewHeight(state), rgb(0, 0, 0));
        redrawWorld();
        presentView();
        lookOverView();
    }
    setTimerEnabled(true);
}

bool MatchSession::obtainLevel()
{
    // The arrays of a previous run are gone after its close; make sure.
    state.level.release();
    contacts_.forgetLevel();
    drawIndex_.forget();
    if (const Replay *replay = playback_.replay()) {
        if (replay->source == ReplayLevelSource::LevelFile) {
            const LevelReadOutcome outcome = readLevelFromBytes(state, catalogue_, replay->levelBytes,
                                                                replay->seed);
            levelReadFailure_ = outcome.failure;
            if (!outcome.ok)
                return refuseLevel(outcome);
        } else {
            makeRandomLevel(state, catalogue_, replay->seed);
        }
    } else if (state.run.loadFromFile) {
        if (!readLevelOfRun(toolkit_.calendarSeconds()))
            return false;
    } else if (state.run.editorMode) {
        makeBlankLevel(state, catalogue_);
    } else {
        const std::int64_t seed = toolkit_.calendarSeconds();
        makeRandomLevel(state, catalogue_, seed);
        recorder_.levelIsRandomTown(seed);
    }
    // The obstacles' grid of a large town takes a while: it is built with the
    // level, not in the match's first moving tick. An editing run never ticks
    // and changes its level in place, so it keeps no grid (windowTouched).
    if (!state.run.editorMode)
        contacts_.refresh(state);
    return true;
}

bool MatchSession::readLevelOfRun(std::int64_t seed)
{
    LevelReadOutcome outcome;
    PlainFileBytes file = readPlainFileBytes(state.run.levelPath, kMaxReplayLevelBytes);
    if (file.status == PlainFileBytes::Status::TooLarge) {
        // Beyond what a replay may embed: played from the file, not recorded.
        recorder_.abandon();
        outcome = readLevel(state, catalogue_, state.run.levelPath, seed);
    } else if (file.status == PlainFileBytes::Status::CannotOpen) {
        outcome.failure = LevelReadFailure::CannotOpen;
    } else {
        outcome = readLevelFromBytes(state, catalogue_, file.bytes, seed);
        if (outcome.ok)
            recorder_.levelIsFile(seed, std::move(file.bytes));
    }
    state.run.loadFromFile = outcome.ok;
    levelReadFailure_ = outcome.failure;
    return outcome.ok || refuseLevel(outcome);
}

bool MatchSession::refuseLevel(const LevelReadOutcome &outcome)
{
    showLevelMessages(toolkit_, outcome.messages);
    toolkit_.messageBox(levelFormatErrorMessage());
    return false;
}

void MatchSession::finishRun()
{
    windowTouched();
    setTimerEnabled(false);
    endPausedSpan();
    // A box still open over the closing window: its time so far is no play.
    if (timeFrozen())
        takeOutFrozenSpan();
    if (state.run.editorMode && editor)
        editor->runEnded(*this);
    state.run.editorMode = false;
    state.run.loadFromFile = false;
    state.level.release();
    targets.release();
    forgetLook();
    levelReady_ = false;
    updateFrames();
    state.run.runStarted = false;
    // A match left with Esc counts its time up to the leaving.
    const std::int64_t endMs = matchEndMs_.value_or(toolkit_.nowMs());
    const std::int64_t elapsedMs = endMs - state.run.playStartMs;
    state.tally.matchScore = matchScore(state, elapsedMs);
    // A run that obtained no level leaves no replay.
    if (runHadLevel_)
        recorder_.finish(state, ticksPlayed_, leftWithEsc_, elapsedMs);
    else
        recorder_.abandon();
    playback_.finish(state);
}

void MatchSession::pointerDown(MouseButton button, PointerState held, int x, int y)
{
    windowTouched();
    if (state.run.editorMode && editor && levelReady_)
        editor->mouseDown(*this, button, held, x, y);
}

void MatchSession::pointerMove(PointerState held, int x, int y)
{
    windowTouched();
    if (state.run.editorMode && editor && levelReady_)
        editor->mouseMove(*this, held, x, y);
}

void MatchSession::pointerUp(MouseButton button, PointerState held, int x, int y)
{
    windowTouched();
    if (state.run.editorMode && editor && levelReady_)
        editor->mouseUp(*this, button, held, x, y);
}

void MatchSession::windowTouched()
{
    damage_.invalidate();
    counterStale_ = true;
    windowChanges.all();
    // Any event of an editing run may change the level in place.
    if (state.run.editorMode)
        contacts_.forgetLevel();
}

void MatchSession::redrawWorld()
{
    damage_.invalidate();
    drawWorld(state, std::span<const Sprite>(catalogue_.sprites), targets, &drawIndex_);
}

void MatchSession::presentView() { equilo::presentView(state, targets); }

void MatchSession::refreshView()
{
    windowTouched();
    redrawWorld();
    presentView();
}

} // namespace equilo
