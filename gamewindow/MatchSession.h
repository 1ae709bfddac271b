// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the game window without its widget, a match session: from the
// show to the close, its start, the paints, the 100 ms tick, the commands,
// and the score at the close. It holds the match state, draws into the window surface through
// render/, and reaches the user only through the Toolkit. The Qt dialog
// (GameWindow), the headless runner (equilo-sim) and the replay check
// (equilo-club verify) all drive it.

#include "gamewindow/EditingCommand.h"
#include "gamewindow/EditorHooks.h"
#include "gamewindow/GameWindowHost.h"
#include "gamewindow/MatchRecorder.h"
#include "gamewindow/ModalFlags.h"
#include "gamewindow/ReplayPlayback.h"
#include "gamewindow/RunRequest.h"
#include "gamewindow/ViewLook.h"
#include "match/ContactIndex.h"
#include "match/MatchCommand.h"
#include "match/MatchEvents.h"
#include "platform/Surface.h"
#include "render/InBetweenView.h"
#include "render/RenderTargets.h"
#include "render/TownMap.h"
#include "render/ViewDamage.h"
#include "render/WindowChanges.h"
#include "render/WindowPictures.h"
#include "render/WorldDrawIndex.h"
#include "world/Catalogue.h"
#include "world/LevelReader.h"
#include "world/MatchState.h"
#include "world/ReplayFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace equilo {

class Toolkit;

constexpr int kGameWindowWidth = 632;
constexpr int kGameWindowHeight = 453;

class MatchSession {
public:
    MatchSession(const ObjectCatalogue &catalogue, const WindowPictures &pictures, Toolkit &toolkit,
                 GameWindowHost &host);
    MatchSession(const MatchSession &) = delete;
    MatchSession &operator=(const MatchSession &) = delete;

    // The whole match state: the rules, the drawing and the editor work on
    // it. Callers above the game window use requestRun and runResult.
    MatchState state;

    // Before the showing: what the next run plays or edits.
    void requestRun(const RunRequest &request);
    // After the close: what the last run left.
    RunResult runResult() const;
    // Once the match is over (from GameWindowHost::matchEnded on): the
    // result runResult will give after the close, while the end screen is
    // still to come, so that a caller can keep it before anything is shown.
    RunResult endedRunResult() const;
    // The current run's match has ended (its end screen may be up).
    bool matchOver() const { return state.tally.matchOver; }
    // The run has begun (beginRun came) and has not yet finished.
    bool runStarted() const { return state.run.runStarted; }
    // The run is an editing run (the level editor), not a match.
    bool editingRun() const { return state.run.editorMode; }

    // What the game draws "onto the window"; the widget copies it to the screen.
    Surface window{kGameWindowWidth, kGameWindowHeight};
    RenderTargets targets;
    // What of the window was drawn since the widget last copied it to the
    // screen; the widget clears it when it takes it. A tick of subjects only
    // moving lists their places; every other event counts as the whole window.
    WindowChanges windowChanges;

    // The editor's pointer handling; null means the pointer does nothing.
    EditorHooks *editor = nullptr;

    // Hears every event of the match rules after the window has acted on it
    // (the headless runner's trace); null for none.
    MatchEvents *eventObserver = nullptr;
    // A run nobody sees (a replay's check, ticks run unseen): its start draws
    // no first picture either.
    bool startsUnseen = false;

    // Whether the Pause command pauses a match. The headless runner keeps it
    // off (its key scripts pause nothing); the game window turns it on. The
    // debug victory is a command of its own, whoever asks for it.
    bool pauseKeysEnabled = false;

    // The window's events. startRun at the show readies the run; beginRun,
    // called once the window is shown and its events flow, obtains the level
    // (its refusal's boxes open here), draws the window's first picture and
    // starts the tick. A paint only draws: the frame again, and an editing
    // run's view; nothing before beginRun.
    void startRun();
    void beginRun();
    void paint();
    void tick();
    // The tick's rules alone, with nothing drawn (benchmarks of the rules).
    void tickUnseen();
    // A command of the match (from the keys, a pad or a key script): while
    // the end screen is up anything but steering closes it.
    void command(MatchCommand command);
    void finishRun();
    void pointerDown(MouseButton button, PointerState held, int x, int y);
    void pointerMove(PointerState held, int x, int y);
    void pointerUp(MouseButton button, PointerState held, int x, int y);
    // A command of the editor during an editing run: the editor's own
    // (undo, redo, delete, leaving unsaved changes) go to it, paging, zoom
    // and leaving are the window's. Nothing outside an editing run. True
    // when the editor took the command.
    bool editingCommand(EditingCommand command);

    // The level of the current run was obtained. False before beginRun and
    // after a failed read: no tick runs without a level.
    bool levelReady() const { return levelReady_; }
    // The last run's level could not be read (it closed with result -1).
    bool levelFailed() const { return levelFailed_; }
    // Why the level reader refused the run's file; Ok otherwise.
    LevelReadFailure levelReadFailure() const { return levelReadFailure_; }
    bool timerEnabled() const { return timerEnabled_; }
    // The match is paused: no tick runs and "Пауза" stands over the view.
    bool paused() const { return paused_; }
    // The red circles the run's level held before anything happened (the
    // debug key lowers the total); 0 also when no level was obtained.
    std::int32_t redCirclesAtStart() const { return redCirclesAtStart_; }
    // A paint or beginRun is under way (a nested event loop may be running
    // inside it).
    bool painting() const { return busy_.paint; }
    // The leave question or a dialog is open over the window; whoever opens
    // one raises its flag with a ReentryGuard.
    ModalFlags &modal() { return modal_; }
    const ModalFlags &modal() const { return modal_; }

    // Time frozen: a box or window over the run (the leave question, the
    // debug victory's box, the key help) holds the match as the pause does.
    // The timer stops, so the ticks that would fall meanwhile are lost, and
    // the span is no play: neither the score nor the replay's elapsed time
    // counts it. Freezes nest; when the last ends the timer goes on if the
    // run still wants it. Whoever opens such a box or window holds a
    // FrozenTime (gamewindow/FrozenTime.h) for its scope.
    void freezeTime();
    void thawTime();
    bool timeFrozen() const { return freezes_ > 0; }

    // Where the contact pass finds its candidates, and its count of the
    // contact tests made (ContactIndex::startCount).
    ContactIndex &contacts() { return contacts_; }
    const ContactIndex &contacts() const { return contacts_; }

    const ObjectCatalogue &catalogue() const { return catalogue_; }
    const WindowPictures &pictures() const { return pictures_; }
    Toolkit &toolkit() { return toolkit_; }
    GameWindowHost &host() { return host_; }

    // Replays. Every match run (not an editing run, not a playback) is
    // recorded as it goes: the level's bytes or the random town, the seed, the
    // commands the match took before each tick (as the virtual-key codes of
    // gamewindow/CommandCodes.h, so that no player's key bindings matter), and
    // what the run claimed at its close. Commands that changed nothing of the
    // match are left out: pausing, commands while paused, a leaving answered No.
    //
    // After finishRun: the replay of the run, everything but the player's
    // name (the caller fills it in); nothing after an editing run, a
    // playback, a run that obtained no level, or one too large for the format.
    std::optional<Replay> lastReplay() const { return recorder_.lastReplay(); }

    // Set before startRun: the next runs play this replay back (null: normal
    // runs). The replay must outlive them. A playback takes its level and seed
    // from the replay, starts at its zoom, and before each tick delivers the
    // replay's commands of that tick as the player would (leaving as already
    // answered Yes). Commands from the player do nothing but leave the end screen: the window handles
    // pausing, speed and leaving a playback itself, by when it calls tick(). A playback records nothing,
    // and the zoom goes back to what it was at its close.
    void setPlayback(const Replay *replay) { playback_.setNext(replay); }
    // The current (or last) run is a playback.
    bool playingBack() const { return playback_.playedBack(); }
    // Ticks that ran in this run (also outside a playback).
    std::int64_t ticksPlayed() const { return ticksPlayed_; }
    std::int64_t playbackTicksPlayed() const { return playback_.playedBack() ? ticksPlayed_ : 0; }
    // The playback has nothing more to show: the match ended (its end screen
    // waits for a key), the replay left it with Esc (the window has been asked
    // to close), or every recorded tick ran. False outside a playback.
    bool playbackOver() const;
    // Delivers the replay's keys due before the next tick, once; true when
    // that tick is to run. tick() does it by itself; a headless player calls
    // it first to set its clock only for a tick that runs.
    bool preparePlaybackTick();

    // The window's controls of a playback: pausing stops its ticks and shows
    // "Пауза" over the view (tick() then does nothing), resuming takes the
    // caption away, and a step runs one tick while paused. Nothing outside
    // a playback, or once it is over.
    void setPlaybackPaused(bool paused);
    void stepPlayback();

    // The run was left through the exit question (answered Yes).
    bool leftWithEsc() const { return leftWithEsc_; }

    // How the view is drawn beyond the rules' pictures (off by default: the
    // window shows exactly what they draw). Nothing of the match depends on
    // it; it may change at any time and shows from the next tick on.
    void setLook(const ViewLook &look);
    const ViewLook &look() const { return look_; }
    // Smooth motion: the host is to call drawBetweenTicks now (it heard so
    // through GameWindowHost::setFramesEnabled).
    bool framesBetweenTicks() const { return framesAsked_; }
    // One frame between ticks, elapsedMs after the last tick with ticks every
    // tickIntervalMs: each subject drawn that part of the way along its step.
    // Draws on the window only; the match, the back buffer and the
    // save-unders stay as the tick left them.
    void drawBetweenTicks(std::int64_t elapsedMs, std::int64_t tickIntervalMs);

    // Starts or stops the 100 ms tick through the host.
    void setTimerEnabled(bool enabled);
    // Asks the host to end the showing; the host calls finishRun afterwards.
    void closeWindow();

    // The editor's redraw: drawWorld into the back buffer, then the copy to
    // the window.
    void refreshView();

private:
    bool obtainLevel();
    class TickActions;
    // The tick's rules with actions (and eventObserver) hearing of each
    // change. True when the tick ran and the match goes on: its view is then
    // to be copied.
    bool runTick(MatchEvents &actions);
    void takeTownBetweenTicks();
    void drawSubjects();
    void drawCounter();
    void drawFigures();
    void showEndScreen(bool drawn);
    void redrawWorld();
    void presentView();
    // The look: the in-between subjects run while the match's tick does.
    bool framesActive() const;
    void updateFrames();
    // After the view's copy to the window in a match: the look's pictures
    // over it (the in-between subjects at the start of their step, the map).
    void lookOverView();
    // Draws the map when it is on and where covers it (or always).
    void redrawMap(const WindowRect *where);
    // The back buffer's view again where the map stood.
    void uncoverMap();
    // The rules' picture again where the in-between subjects stand (frames stop).
    void settleInBetween();
    void forgetLook();
    // A command of the match, from the player or from the replay.
    void matchCommand(MatchCommand command);
    // A playback never pauses on its own commands.
    bool pauseKeysAct() const { return playback_.active() ? false : pauseKeysEnabled; }
    // Notes a command the match took, for the replay.
    void recordCommand(MatchCommand command);
    // The level of a match from its file, its bytes read once, or from the
    // replay played back; false after the boxes of a refusal.
    bool readLevelOfRun(std::int64_t seed);
    bool refuseLevel(const LevelReadOutcome &outcome);
    void pageEditor(EditingCommand command);
    void exitQuestion();
    void debugVictory();
    void pause();
    void resume();
    // Ends the paused state and its freeze.
    void endPausedSpan();
    // Moves the time frozen so far out of the scored span (only what lay
    // before the match's end); the freeze, if any, goes on from now.
    void takeOutFrozenSpan();
    // Any event but the tick may draw on the window or the back buffer: the
    // next tick then copies the whole view and redraws the counter.
    void windowTouched();

    const ObjectCatalogue &catalogue_;
    const WindowPictures &pictures_;
    Toolkit &toolkit_;
    GameWindowHost &host_;
    bool timerEnabled_ = false;
    bool levelReady_ = false;
    bool levelFailed_ = false;
    LevelReadFailure levelReadFailure_ = LevelReadFailure::Ok;
    bool paused_ = false;
    // Handlers under way; each is raised by a ReentryGuard for its scope.
    struct BusyHandlers {
        bool tick = false;
        bool paint = false;
    } busy_;
    ModalFlags modal_;
    // The freezes under way, the clock when the first began, and whether
    // the pause holds one of them.
    int freezes_ = 0;
    std::int64_t frozenSinceMs_ = 0;
    bool pauseFrozen_ = false;
    // The clock at the tick whose end test ended the match: the score counts
    // the play up to there, not the time spent on the end screen.
    std::optional<std::int64_t> matchEndMs_;
    // The red circles of the level before the debug key lowered redCircleTotal:
    // a victory that really caught them all is not a debug one.
    std::int32_t caughtBeforeDebugKey_ = 0;
    std::int32_t redCirclesAtStart_ = 0;
    // Where the contact pass finds its candidates; rebuilt for each level.
    ContactIndex contacts_;
    // Where the full redraw finds what is near the view during a match.
    WorldDrawIndex drawIndex_;
    // What the tick changed in the view since its last copy to the window.
    ViewDamage damage_;
    bool counterStale_ = true;
    std::int32_t counterShown_ = 0;

    ViewLook look_;
    bool framesAsked_ = false;
    InBetweenView inBetween_;
    TownMap townMap_;
    WindowRect mapShownAt_{0, 0, 0, 0}; // where the window shows the map (w = 0: nowhere)

    // Replays: the one being played back, and the recording of the match.
    ReplayPlayback playback_;
    MatchRecorder recorder_;
    std::int64_t ticksPlayed_ = 0;
    bool leftWithEsc_ = false;
    bool closeAsked_ = false;
    bool runHadLevel_ = false;
};

} // namespace equilo
