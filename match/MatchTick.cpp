#include "match/MatchTick.h"

#include "match/Contacts.h"
#include "match/Grenades.h"
#include "match/Motion.h"
#include "match/Outcome.h"
#include "match/PageFollowing.h"
#include "match/WrapInt.h"

#include <algorithm>

namespace equilo {

namespace {

void moveSubjects(MatchState &state, Toolkit &toolkit, ContactIndex &contacts, MatchEvents &events)
{
    // Each subject moves and meets the others at their new places before the
    // next one moves; the player is first.
    const int count = subjectsInUse(state);
    contacts.refresh(state);
    for (int i = 0; i < count; ++i) {
        Person &p = state.persons[std::size_t(i)];
        move(p, kTimerIntervalMs, state.correctiveMove);
        resolveContacts(state, i, kTimerIntervalMs, toolkit, contacts);
        events.subjectMoved(SubjectMove{i, p.left, p.top, p.getLeft(), p.getTop()});
    }
}

// True when the page moved.
bool followPlayer(MatchState &state)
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
    return state.pageX != pageX || state.pageY != pageY;
}

} // namespace

void applyZoomRequests(MatchState &state)
{
    // Out first, then in: both keys between two ticks leave the zoom as it was.
    if (state.zoomOutRequest)
        state.zoom = wrapAdd(state.zoom, 1);
    if (state.zoomInRequest && state.zoom > 1)
        state.zoom -= 1;
    state.zoomOutRequest = false;
    state.zoomInRequest = false;
}

int subjectsInUse(const MatchState &state)
{
    return int(
        std::min<std::int64_t>(std::max(state.personCount, 0), std::int64_t(state.persons.size())));
}

bool runMatchTick(MatchState &state, Toolkit &toolkit, ContactIndex &contacts, MatchEvents &events)
{
    if (state.zoomOutRequest || state.zoomInRequest) {
        applyZoomRequests(state);
        events.zoomChanged();
    }
    if (state.motionStarted)
        moveSubjects(state, toolkit, contacts, events);
    if (state.blastPending || state.grenadeRequest)
        events.grenadeStepDue();
    endBlast(state, events);
    if (state.grenadeRequest) {
        state.grenadeRequest = false;
        const Person &player = state.persons[0];
        grenadeAction(state, player.getLeft(), player.getTop(), toolkit, events);
    }
    events.subjectsSettled();
    state.motionStarted = true;
    if (followPlayer(state))
        events.pageMoved();
    if (!matchHasEnded(state))
        return false;
    state.matchOver = true;
    state.result = decideOutcome(state);
    return true;
}

} // namespace equilo
