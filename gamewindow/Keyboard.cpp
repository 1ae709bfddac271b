// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of a run: a match's (steering, the grenade, zoom, the exit
// question, pausing, the debug victory) and the editor's paging and zoom.
#include "gamewindow/FrozenTime.h"
#include "gamewindow/MatchSession.h"
#include "gamewindow/ReentryGuard.h"
#include "match/ApplyCommand.h"
#include "match/MatchTick.h"
#include "platform/Texts.h"
#include "platform/Toolkit.h"
#include "render/PauseCaption.h"
#include "world/WrapInt.h"

namespace equilo {

void MatchSession::command(MatchCommand command)
{
    windowTouched();
    if (state.tally.matchOver) {
        // The end screen waits for anything but steering.
        if (!isSteering(command))
            closeWindow();
        return;
    }
    // A playback takes the match's commands from its replay alone.
    if (playback_.active())
        return;
    matchCommand(command);
}

void MatchSession::matchCommand(MatchCommand command)
{
    if (paused_) {
        // A paused match hears only what resumes it, and leaving.
        if (command == MatchCommand::Pause || command == MatchCommand::DebugVictory)
            resume();
        else if (command == MatchCommand::Leave)
            exitQuestion();
        return;
    }
    switch (command) {
    case MatchCommand::DebugVictory:
        recordCommand(command);
        debugVictory();
        break;
    case MatchCommand::Pause:
        if (pauseKeysAct())
            pause();
        break;
    case MatchCommand::Leave: exitQuestion(); break;
    case MatchCommand::SteerLeft:
    case MatchCommand::SteerUp:
    case MatchCommand::SteerRight:
    case MatchCommand::SteerDown:
        if (state.run.editorMode)
            pageEditor(*editingCommandOf(command));
        else if (applyCommand(state, command))
            recordCommand(command);
        break;
    default:
        if (applyCommand(state, command))
            recordCommand(command);
        break;
    }
    if (state.run.editorMode) {
        // The editor has no tick: zoom at once and redraw after every command.
        applyZoomRequests(state);
        if (levelReady_)
            refreshView();
    }
}

bool MatchSession::editingCommand(EditingCommand command)
{
    windowTouched();
    if (!state.run.editorMode || state.tally.matchOver)
        return false;
    if (editor && levelReady_ && editor->command(*this, command))
        return true;
    switch (command) {
    case EditingCommand::PageLeft:
    case EditingCommand::PageUp:
    case EditingCommand::PageRight:
    case EditingCommand::PageDown: pageEditor(command); break;
    case EditingCommand::ZoomIn: state.run.zoomInRequest = true; break;
    case EditingCommand::ZoomOut: state.run.zoomOutRequest = true; break;
    case EditingCommand::Leave: exitQuestion(); break;
    default: break;
    }
    applyZoomRequests(state);
    if (levelReady_)
        refreshView();
    return false;
}

void MatchSession::pageEditor(EditingCommand command)
{
    switch (command) {
    case EditingCommand::PageLeft: state.view.pageX = wrapSub(state.view.pageX, 400); break;
    case EditingCommand::PageRight: state.view.pageX = wrapAdd(state.view.pageX, 400); break;
    case EditingCommand::PageUp: state.view.pageY = wrapSub(state.view.pageY, 200); break;
    case EditingCommand::PageDown: state.view.pageY = wrapAdd(state.view.pageY, 200); break;
    default: break;
    }
}

void MatchSession::exitQuestion()
{
    // The replay's Esc is a leaving already answered.
    if (playback_.active()) {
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
        recordCommand(MatchCommand::Leave);
        leftWithEsc_ = true;
    }
    closeWindow();
}

void MatchSession::debugVictory()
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

void MatchSession::pause()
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

void MatchSession::resume()
{
    endPausedSpan();
    // The view's copy covers the caption.
    presentView();
    lookOverView();
    setTimerEnabled(true);
}

void MatchSession::endPausedSpan()
{
    paused_ = false;
    // A playback's step clears paused_ for its tick; the freeze stays with the pause.
    if (!pauseFrozen_)
        return;
    pauseFrozen_ = false;
    thawTime();
}

} // namespace equilo
