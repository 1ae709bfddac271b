/*
 * Carries a game run from its start to the close of the window. startRun only resets the run's
 * state; the first paint after it does the real setup: it obtains a level, draws it and starts the
 * timer. Later paints restore the frame around the view. Pointer and editor key input goes to the
 * editor, if there is one, once a level is ready. finishRun stops the timer, frees the level and
 * the drawing targets and computes the score. Once the first paint has set runStarted, startRun
 * resets nothing until finishRun clears it.
 */
#include "match/GameWindowCore.h"

#include "match/Score.h"
#include "platform/Toolkit.h"
#include "render/Frame.h"
#include "render/WorldView.h"
#include "world/BlankLevel.h"
#include "world/LevelReader.h"
#include "world/RandomLevel.h"

#include <span>

namespace equilo {

GameWindowCore::GameWindowCore(const ObjectCatalogue &catalogue, const WindowPictures &pictures,
                               Toolkit &toolkit, GameWindowHost &host)
    : catalogue_(catalogue), pictures_(pictures), toolkit_(toolkit), host_(host)
{
    // Points into this very object, so a copied or moved core would still draw through the old
    // one's window.
    targets.window = &window;
}

void GameWindowCore::setTimerEnabled(bool enabled)
{
    timerEnabled_ = enabled;
    host_.setTimerEnabled(enabled);
}

void GameWindowCore::closeWindow() { host_.requestClose(); }

void GameWindowCore::startRun()
{
    windowTouched();
    if (state.runStarted)
        return;
    state.correctiveMove = false;
    state.runStarted = false;
    state.selfBlown = false;
    state.tribunalFlag = false;
    state.tickBusy = false;
    // Makes the next paint create a back buffer at the window's present size.
    targets.backBufferReady = false;
    state.motionStarted = false;
    state.grenadePlaced = false;
    state.grenadeRequest = false;
    state.blastPending = false;
    state.caughtCount = 0;
    state.badguyTotal = 0;
    state.currentArm = 0;
    state.result = kNoResult;
    state.debugVictory = false;
    // Holds back the editor's input and pausing until the first paint has obtained a level.
    levelReady_ = false;
    levelFailed_ = false;
    paused_ = false;
    badguysBeforeDebugKey_ = 0;
    // Nothing of the previous run shows behind this run's first boxes (a
    // level that cannot be read) or before its first paint.
    window.fillRect(0, 0, window.width(), window.height(), rgb(0, 0, 0));
}

void GameWindowCore::paint()
{
    windowTouched();
    if (state.dialogOpen || state.paintBusy)
        return;
    // A paint that arrives while this one is still running returns at the test above. The guard
    // object clears the flag on each way out, including the early return after firstPaint.
    state.paintBusy = true;
    struct ClearOnExit {
        bool &flag;
        ~ClearOnExit() { flag = false; }
    } clearPaintBusy{state.paintBusy};

    if (!targets.backBufferReady)
        targets.createBackBuffer(window.width(), window.height());

    if (!state.runStarted) {
        firstPaint();
        return;
    }
    // A later paint restores the frame; in a match the view comes back with
    // the next tick's copy.
    drawFrame(state, window);
    if (state.editorMode && levelReady_)
        refreshView();
}

void GameWindowCore::firstPaint()
{
    // Set before anything can fail, so that a later paint does not try to obtain the level a
    // second time.
    state.runStarted = true;
    state.matchOver = false;
    state.playStartMs = toolkit_.nowMs();

    state.screenWidth = window.width();
    state.screenHeight = window.height();
    state.viewLeft = 5;
    state.viewTop = 100;
    // The view leaves a margin of 5 at the sides, 100 above and 80 below. A window of 800 x 600
    // gives a view from (5, 100) to (795, 520) and an area of 790 x 420.
    state.viewRight = state.screenWidth - 5;
    state.viewBottom = state.screenHeight - 80;
    state.areaLeft = 0;
    state.areaTop = 0;
    state.areaRight = state.viewRight - state.viewLeft;
    state.areaBottom = state.viewBottom - state.viewTop;
    state.pageX = 0;
    state.pageY = 0;

    if (!obtainLevel()) {
        // Nothing to play: back to the caller with no result. The timer stays
        // off, so no tick ever sees the missing level.
        levelFailed_ = true;
        closeWindow();
        return;
    }
    levelReady_ = true;
    if (state.editorMode && editor)
        editor->runStarted(*this);

    window.fillRect(0, 0, window.width(), window.height(), rgb(0, 0, 0));
    drawFrame(state, window);
    targets.createBlastSave();
    targets.backBuffer.fillRect(0, 0, viewWidth(state), viewHeight(state), rgb(0, 0, 0));
    redrawWorld();
    presentView();
    // Comes last, so that the first tick finds the level, the back buffer and the first picture in
    // place.
    setTimerEnabled(true);
}

bool GameWindowCore::obtainLevel()
{
    // The arrays of a previous run are gone after its close; make sure.
    state.releaseLevel();
    // Both indexes describe the subjects and objects of a particular level and must not outlive
    // it.
    contacts_.forgetLevel();
    drawIndex_.forget();
    // The file is asked for first: with editorMode also set, the editor opens that level instead
    // of a blank one. A failed read clears loadFromFile.
    if (state.loadFromFile) {
        const LevelReadOutcome outcome = readLevel(state, catalogue_, pictures_, state.levelPath,
                                                   toolkit_.calendarSeconds());
        state.loadFromFile = outcome.ok;
        if (!outcome.ok) {
            showLevelMessages(toolkit_, outcome.messages);
            toolkit_.messageBox(levelFormatErrorMessage());
            return false;
        }
    } else if (state.editorMode) {
        makeBlankLevel(state, catalogue_, pictures_);
    } else {
        makeRandomLevel(state, catalogue_, pictures_, toolkit_.calendarSeconds());
    }
    return true;
}

void GameWindowCore::finishRun()
{
    windowTouched();
    setTimerEnabled(false);
    // Must come before the score: it moves playStartMs later by the paused time. A start at 1000
    // with a pause of 5000 becomes 6000, so a close at 16000 counts 10000 ms.
    endPausedSpan();
    // The editor hears of the end while the level and editorMode are still there.
    if (state.editorMode && editor)
        editor->runEnded(*this);
    state.editorMode = false;
    state.loadFromFile = false;
    state.releaseLevel();
    targets.release();
    levelReady_ = false;
    state.runStarted = false;
    state.matchScore = matchScore(state, toolkit_.nowMs() - state.playStartMs);
}

void GameWindowCore::pointerDown(MouseButton button, PointerState held, int x, int y)
{
    windowTouched();
    if (state.editorMode && editor && levelReady_)
        editor->mouseDown(*this, button, held, x, y);
}

void GameWindowCore::pointerMove(PointerState held, int x, int y)
{
    windowTouched();
    if (state.editorMode && editor && levelReady_)
        editor->mouseMove(*this, held, x, y);
}

void GameWindowCore::pointerUp(MouseButton button, PointerState held, int x, int y)
{
    windowTouched();
    if (state.editorMode && editor && levelReady_)
        editor->mouseUp(*this, button, held, x, y);
}

bool GameWindowCore::editorKeyDown(GameKey key, PointerState held)
{
    windowTouched();
    return state.editorMode && editor && levelReady_ && !state.matchOver &&
           editor->keyDown(*this, key, held);
}

// The handlers call this before their own early returns, so it takes effect even when they go on
// to do nothing.
void GameWindowCore::windowTouched()
{
    damage_.invalidate();
    counterStale_ = true;
}

void GameWindowCore::redrawWorld()
{
    damage_.invalidate();
    drawWorld(state, std::span<const Sprite>(catalogue_.sprites), targets, &drawIndex_);
}

// The equilo:: prefix is needed: the bare name would find this member, which takes no arguments.
void GameWindowCore::presentView() { equilo::presentView(state, targets); }

void GameWindowCore::refreshView()
{
    windowTouched();
    redrawWorld();
    presentView();
}

} // namespace equilo
