// The game window's keyboard (FormKeyDown): steering, the grenade, zoom,
// the exit question, the debug victory, and paging in the editor.
#include "match/GameWindowCore.h"
#include "match/VirtualKeys.h"
#include "match/WrapInt.h"
#include "platform/Toolkit.h"

namespace equilo {

void GameWindowCore::FormKeyDown(int key)
{
    windowTouched();
    if (state.matchOver) {
        // The end screen waits for any key but the arrows.
        if (!isArrowKey(key))
            closeWindow();
        return;
    }
    switch (key) {
    case kKeyPause:
        debugVictory();
        break;
    case kKeyEscape:
        exitQuestion();
        break;
    case kKeySpace:
        state.grenadeRequest = true;
        break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        if (state.editorMode)
            pageEditor(key);
        else
            steer(key);
        break;
    case kKeyNumpadAdd:
        state.zoomInRequest = true;
        break;
    case kKeyNumpadSubtract:
        state.zoomOutRequest = true;
        break;
    default:
        break;
    }
    if (state.editorMode) {
        // The editor has no tick: zoom at once and redraw after every key.
        applyZoomRequests();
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
    state.badguyTotal = state.caughtCount;
    // Such a victory must not count: the championship leaves it out.
    state.debugVictory = true;
    toolkit_.message("Имей в виду, что такая «победа» не считается!", "УРА! Debug-победа...",
                     BoxIcon::Warning);
    setTimerEnabled(true);
}

} // namespace equilo
