// SPDX-License-Identifier: GPL-3.0-or-later
#include "match/MatchTick.h"

#include "match/Contacts.h"
#include "match/Grenades.h"
#include "match/Motion.h"
#include "match/Outcome.h"
#include "match/PageFollowing.h"
#include "world/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

void moveSubjects(MatchState &state, ContactIndex &contacts, MatchEvents &events)
{
    // Each subject moves and meets the others at their new places before the
    // next one moves; the player is first.
    const int count = int(state.level.subjects().size());
    contacts.refresh(state);
    for (int i = 0; i < count; ++i) {
        Subject &p = state.level.subjectStorage[std::size_t(i)];
        move(p, kTimerIntervalMs);
        resolveContacts(state, i, kTimerIntervalMs, events, contacts);
        // Sent after the contacts, so the end position includes any corrective move made for this
        // subject there, while seenLeft and seenTop still hold the snapshot move() took.
        events.subjectMoved(SubjectMove{i, p.seenLeft, p.seenTop, p.currentLeft(), p.currentTop()});
    }
}

// True when the page moved.
bool followPlayer(MatchState &state)
{
    const Subject &player = state.level.subjectStorage[0];
    const std::int32_t centreX = wrapAdd(player.currentLeft(), 16);
    const std::int32_t centreY = wrapAdd(player.currentTop(), 16);
    const Point centre = worldToView(state, centreX, centreY);
    state.view.playerViewX = centre.x;
    state.view.playerViewY = centre.y;
    const std::int32_t pageX = state.view.pageX;
    const std::int32_t pageY = state.view.pageY;
    // Both axes use the centre's view coordinates under the old page, so playerViewX and
    // playerViewY keep those values even when the page then moves. With zoom 2, page 0, a view 800
    // wide and the centre at 810, pageX becomes 400.
    state.view.pageX = followOnAxis(state.view.pageX, centreX, centre.x,
                                    state.view.viewRight - state.view.viewLeft, kPageStepX,
                                    state.view.zoom);
    state.view.pageY = followOnAxis(state.view.pageY, centreY, centre.y,
                                    state.view.viewBottom - state.view.viewTop, kPageStepY,
                                    state.view.zoom);
    return state.view.pageX != pageX || state.view.pageY != pageY;
}

} // namespace

void applyZoomRequests(MatchState &state)
{
    // Out first, then in: both keys between two ticks leave the zoom as it was.
    if (state.run.zoomOutRequest)
        state.view.zoom = wrapAdd(state.view.zoom, 1);
    // At zoom 1 with both requests set, the zoom goes to 2 and back to 1. Taking the zoom-in first
    // would refuse it at the floor of 1 and end at 2.
    if (state.run.zoomInRequest && state.view.zoom > 1)
        state.view.zoom -= 1;
    state.run.zoomOutRequest = false;
    state.run.zoomInRequest = false;
}

bool runMatchTick(MatchState &state, ContactIndex &contacts, MatchEvents &events)
{
    if (state.run.zoomOutRequest || state.run.zoomInRequest) {
        applyZoomRequests(state);
        events.zoomChanged();
    }
    // While motionStarted is false the tick moves no one; it is set further down, so the subjects
    // are settled once at their starting places before they move.
    if (state.run.motionStarted)
        moveSubjects(state, contacts, events);
    // The previous blast ends before a new request is handled; the other way round, a charge set
    // off in this tick would lose its blast at once.
    endBlast(state, events);
    if (state.grenade.grenadeRequest) {
        state.grenade.grenadeRequest = false;
        const Subject &player = state.level.subjectStorage[0];
        grenadeAction(state, player.currentLeft(), player.currentTop(), events);
    }
    events.subjectsSettled();
    state.run.motionStarted = true;
    if (followPlayer(state))
        events.pageMoved();
    if (!matchHasEnded(state))
        return false;
    // Flag and result are stored before the event, so a handler that reads the state already sees
    // the finished match.
    state.tally.matchOver = true;
    state.tally.result = decideOutcome(state);
    events.matchEnded(state.tally.result);
    return true;
}

} // namespace equilo
