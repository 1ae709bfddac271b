// The 100 ms tick of a match (Timer1Timer) and its steps, in their order.
#include "match/Contacts.h"
#include "match/GameWindowCore.h"
#include "match/Grenades.h"
#include "match/Motion.h"
#include "match/Outcome.h"
#include "match/PageFollowing.h"
#include "match/WrapInt.h"
#include "render/Frame.h"
#include "render/WorldView.h"

#include <algorithm>
#include <span>

namespace equilo {

namespace {

int subjectsInUse(const MatchState &state)
{
    return int(std::min<std::int64_t>(std::max(state.personCount, 0), std::int64_t(state.persons.size())));
}

} // namespace

void GameWindowCore::Timer1Timer()
{
    if (state.quitPrompt || state.tickBusy || state.matchOver || state.editorMode || paused_)
        return;
    if (!levelReady_ || subjectsInUse(state) == 0)
        return;
    state.tickBusy = true;

    if (state.zoomOutRequest || state.zoomInRequest) {
        applyZoomRequests();
        redrawWorld();
    }
    if (!drawingEnabled)
        windowTouched(); // nothing is drawn now; the first drawn tick starts afresh
    if (state.motionStarted)
        moveSubjects();
    // Charge and blast pictures are rare: the whole view is copied after them.
    if (state.blastPending || state.grenadeRequest)
        damage_.invalidate();
    removeBlastPicture(state, drawingEnabled ? &targets : nullptr);
    if (state.grenadeRequest) {
        state.grenadeRequest = false;
        const Person &player = state.persons[0];
        grenadeAction(state, player.getLeft(), player.getTop(), toolkit_,
                      drawingEnabled ? &targets : nullptr, pictures_.Boom);
    }
    drawSubjects();
    state.motionStarted = true;
    if (drawingEnabled && (counterStale_ || state.caughtCount != counterShown_)) {
        // The counter stays on the window until something else draws there.
        drawCaughtCounter(state, window);
        counterShown_ = state.caughtCount;
        counterStale_ = false;
    }
    scrollPage();
    if (matchHasEnded(state)) {
        state.matchOver = true;
        showEndScreen();
    }
    if (!state.matchOver && drawingEnabled)
        damage_.present(state, targets);
    state.tickBusy = false;
}

void GameWindowCore::applyZoomRequests()
{
    // Out first, then in: both keys between two ticks leave the zoom as it was.
    if (state.zoomOutRequest)
        state.zoom = wrapAdd(state.zoom, 1);
    if (state.zoomInRequest && state.zoom > 1)
        state.zoom -= 1;
    state.zoomOutRequest = false;
    state.zoomInRequest = false;
}

void GameWindowCore::moveSubjects()
{
    // Each subject moves, meets the others at their new places and is erased
    // before the next one moves; the player is first.
    const int count = subjectsInUse(state);
    contacts_.refresh(state);
    for (int i = 0; i < count; ++i) {
        Person &p = state.persons[std::size_t(i)];
        move(p, kTimerIntervalMs, state.correctiveMove);
        resolveContacts(state, i, kTimerIntervalMs, toolkit_, contacts_);
        if (drawingEnabled)
            erase(p, state, targets.backBuffer, &damage_);
    }
}

void GameWindowCore::drawSubjects()
{
    if (!drawingEnabled)
        return;
    const std::span<const Sprite> sprites(catalogue_.sprites);
    const int count = subjectsInUse(state);
    for (int i = 0; i < count; ++i)
        drawSubject(state.persons[std::size_t(i)], state, sprites, targets.backBuffer, &damage_);
}

void GameWindowCore::scrollPage()
{
    const Person &player = state.persons[0];
    const std::int32_t centreX = wrapAdd(player.getLeft(), 16);
    const std::int32_t centreY = wrapAdd(player.getTop(), 16);
    const ViewPoint centre = worldToView(state, centreX, centreY);
    state.playerViewX = centre.x;
    state.playerViewY = centre.y;
    const std::int32_t pageX = state.pageX;
    const std::int32_t pageY = state.pageY;
    state.pageX = followOnAxis(state.pageX, centreX, centre.x, state.viewRight - state.viewLeft,
                               kPageStepX, state.zoom);
    state.pageY = followOnAxis(state.pageY, centreY, centre.y, state.viewBottom - state.viewTop,
                               kPageStepY, state.zoom);
    if (state.pageX != pageX || state.pageY != pageY)
        redrawWorld();
}

} // namespace equilo
