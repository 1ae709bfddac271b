// The game window's keyboard (keyDown): steering, the grenade, zoom,
// the exit question, pausing, the debug victory, and paging in the editor.
#include "match/GameWindowCore.h"
#include "match/MatchTick.h"
#include "match/VirtualKeys.h"
#include "match/WrapInt.h"
#include "platform/Toolkit.h"
#include "render/PauseCaption.h"

namespace equilo {

void GameWindowCore::keyDown(int key)
{
    windowTouched();
    if (state.matchOver) {
        // The end screen waits for any key but the arrows.
        if (!isArrowKey(key))
            closeWindow();
        return;
    }
    if (paused_) {
        // A paused match hears only the keys that resume it, and Esc.
        if (key == kKeyPause || key == kKeyP)
            resume();
        else if (key == kKeyEscape)
            exitQuestion();
        return;
    }
    switch (key) {
    case kKeyPause:
        if (debugVictoryKey)
            debugVictory();
        else if (pauseKeysEnabled)
            pause();
        break;
    case kKeyP:
        if (pauseKeysEnabled)
            pause();
        break;
    case kKeyEscape: exitQuestion(); break;
    case kKeySpace: state.grenadeRequest = true; break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        if (state.editorMode)
            pageEditor(key);
        else
            steer(key);
        break;
    case kKeyNumpadAdd: state.zoomInRequest = true; break;
    case kKeyNumpadSubtract: state.zoomOutRequest = true; break;
    default: break;
    }
    if (state.editorMode) {
        // The editor has no tick: zoom at once and redraw after every key.
        applyZoomRequests(state);
        if (levelReady_)
            refreshView();
    }
}

void GameWindowCore::steer(int key)
{
    if (state.persons.empty() || state.personCount < 1)
        return;
    Person &player = state.persons[0];
    switch (key) {
    case kKeyLeft: player.vx = wrapSub(player.vx, 1); break;
    case kKeyRight: player.vx = wrapAdd(player.vx, 1); break;
    case kKeyUp: player.vy = wrapSub(player.vy, 1); break;
    case kKeyDown: player.vy = wrapAdd(player.vy, 1); break;
    default: break;
    }
}

void GameWindowCore::pageEditor(int key)
{
    switch (key) {
    case kKeyLeft: state.pageX = wrapSub(state.pageX, 400); break;
    case kKeyRight: state.pageX = wrapAdd(state.pageX, 400); break;
    case kKeyUp: state.pageY = wrapSub(state.pageY, 200); break;
    case kKeyDown: state.pageY = wrapAdd(state.pageY, 200); break;
    default: break;
    }
}

void GameWindowCore::exitQuestion()
{
    state.quitPrompt = true;
    const BoxAnswer answer = toolkit_.message("Вы и правда хотите выйти из игры?",
                                              "ОЧЕНЬ ВАЖНЫЙ Вопрос:", BoxIcon::Question,
                                              BoxButtons::YesNo);
    if (answer == BoxAnswer::Yes)
        closeWindow();
    state.quitPrompt = false;
}

void GameWindowCore::debugVictory()
{
    setTimerEnabled(false);
    if (!state.debugVictory)
        badguysBeforeDebugKey_ = state.badguyTotal;
    state.badguyTotal = state.caughtCount;
    // Such a victory must not count: the championship leaves it out. The end
    // screen drops the mark again when the outcome turns out to be real.
    state.debugVictory = true;
    toolkit_.message("Имей в виду, что такая «победа» не считается!", "УРА! Debug-победа...",
                     BoxIcon::Warning);
    setTimerEnabled(true);
}

void GameWindowCore::pause()
{
    // Only a running match pauses; the editor has no tick to stop.
    if (state.editorMode || !levelReady_)
        return;
    paused_ = true;
    pausedSinceMs_ = toolkit_.nowMs();
    setTimerEnabled(false);
    drawPauseCaption(state, window);
}

void GameWindowCore::resume()
{
    endPausedSpan();
    // The view's copy covers the caption.
    presentView();
    setTimerEnabled(true);
}

void GameWindowCore::endPausedSpan()
{
    if (!paused_)
        return;
    paused_ = false;
    // The score counts the seconds from the first paint: the paused ones are
    // moved out of that span by starting it later.
    const std::int64_t pausedFor = toolkit_.nowMs() - pausedSinceMs_;
    if (pausedFor > 0)
        state.playStartMs += pausedFor;
}

} // namespace equilo
