// SPDX-License-Identifier: GPL-3.0-or-later
// The game window's keyboard (keyDown): steering, the grenade, zoom,
// the exit question, pausing, the debug victory, and paging in the editor.
#include "gamewindow/FrozenTime.h"
#include "gamewindow/GameKey.h"
#include "gamewindow/GameWindowCore.h"
#include "gamewindow/ReentryGuard.h"
#include "match/MatchTick.h"
#include "platform/Texts.h"
#include "platform/Toolkit.h"
#include "render/PauseCaption.h"
#include "world/WrapInt.h"

namespace equilo {

void GameWindowCore::keyDown(GameKey key)
{
    windowTouched();
    if (state.tally.matchOver) {
        // The end screen waits for any key but the arrows.
        if (!isArrowKey(key))
            closeWindow();
        return;
    }
    // A playback takes the match's keys from its replay alone.
    if (playback_)
        return;
    matchKey(key);
}

void GameWindowCore::matchKey(GameKey key)
{
    if (paused_) {
        // A paused match hears only the keys that resume it, and Esc.
        if (key == GameKey::Pause || key == GameKey::P)
            resume();
        else if (key == GameKey::Escape)
            exitQuestion();
        return;
    }
    switch (key) {
    case GameKey::Pause:
        if (debugKeyActs()) {
            recordKey(key);
            debugVictory();
        } else if (pauseKeysAct()) {
            pause();
        }
        break;
    case GameKey::P:
        if (pauseKeysAct())
            pause();
        break;
    case GameKey::Escape: exitQuestion(); break;
    case GameKey::Space:
        recordKey(key);
        state.grenade.grenadeRequest = true;
        break;
    case GameKey::Left:
    case GameKey::Up:
    case GameKey::Right:
    case GameKey::Down:
        if (state.run.editorMode)
            pageEditor(key);
        else
            steer(key);
        break;
    case GameKey::NumpadAdd:
        recordKey(key);
        state.run.zoomInRequest = true;
        break;
    case GameKey::NumpadSubtract:
        recordKey(key);
        state.run.zoomOutRequest = true;
        break;
    default: break;
    }
    if (state.run.editorMode) {
        // The editor has no tick: zoom at once and redraw after every key.
        applyZoomRequests(state);
        if (levelReady_)
            refreshView();
    }
}

void GameWindowCore::steer(GameKey key)
{
    if (state.level.subjectStorage.empty() || state.level.subjectCount < 1)
        return;
    recordKey(key);
    Subject &player = state.level.subjectStorage[0];
    switch (key) {
    case GameKey::Left: player.vx = wrapSub(player.vx, 1); break;
    case GameKey::Right: player.vx = wrapAdd(player.vx, 1); break;
    case GameKey::Up: player.vy = wrapSub(player.vy, 1); break;
    case GameKey::Down: player.vy = wrapAdd(player.vy, 1); break;
    default: break;
    }
}

void GameWindowCore::pageEditor(GameKey key)
{
    switch (key) {
    case GameKey::Left: state.view.pageX = wrapSub(state.view.pageX, 400); break;
    case GameKey::Right: state.view.pageX = wrapAdd(state.view.pageX, 400); break;
    case GameKey::Up: state.view.pageY = wrapSub(state.view.pageY, 200); break;
    case GameKey::Down: state.view.pageY = wrapAdd(state.view.pageY, 200); break;
    default: break;
    }
}

void GameWindowCore::exitQuestion()
{
    // The replay's Esc is a leaving already answered.
    if (playback_) {
        leftWithEsc_ = true;
        closeWindow();
        return;
    }
    const ReentryGuard asking(modal_.leaveQuestion);
    const FrozenTime frozen(*this);
    const BoxAnswer answer = toolkit_.message(
        translated("Keyboard", "Вы и правда хотите выйти из игры?"),
        translated("Keyboard", "ОЧЕНЬ ВАЖНЫЙ Вопрос:"), BoxIcon::Question, BoxButtons::YesNo);
    if (answer != BoxAnswer::Yes)
        return;
    if (!state.run.editorMode) {
        // Only an Esc that really left is part of the match.
        recordKey(GameKey::Escape);
        leftWithEsc_ = true;
    }
    closeWindow();
}

void GameWindowCore::debugVictory()
{
    if (!state.tally.debugVictory)
        caughtBeforeDebugKey_ = state.tally.redCircleTotal;
    state.tally.redCircleTotal = state.tally.caughtCount;
    // Such a victory must not count: the championship leaves it out. The end
    // screen drops the mark again when the outcome turns out to be real.
    state.tally.debugVictory = true;
    const FrozenTime frozen(*this);
    toolkit_.message(translated("Keyboard", "Имей в виду, что такая «победа» не считается!"),
                     translated("Keyboard", "УРА! Debug-победа..."), BoxIcon::Warning);
}

void GameWindowCore::pause()
{
    // Only a running match pauses; the editor has no tick to stop.
    if (state.run.editorMode || !levelReady_)
        return;
    paused_ = true;
    if (!pauseFrozen_) {
        pauseFrozen_ = true;
        freezeTime();
    }
    setTimerEnabled(false);
    settleInBetween();
    drawPauseCaption(state, window);
}

void GameWindowCore::resume()
{
    endPausedSpan();
    // The view's copy covers the caption.
    presentView();
    lookOverView();
    setTimerEnabled(true);
}

void GameWindowCore::endPausedSpan()
{
    paused_ = false;
    // A playback's step clears paused_ for its tick; the freeze stays with the pause.
    if (!pauseFrozen_)
        return;
    pauseFrozen_ = false;
    thawTime();
}

} // namespace equilo
