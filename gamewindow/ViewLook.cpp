// SPDX-License-Identifier: GPL-3.0-or-later
// The view's look beyond the rules' pictures: the subjects drawn between
// ticks along their step, the map of the town, and the figures beside the
// counter. All draw on the window surface alone (the first two over the
// view's copy from the back buffer), so the match, the back buffer and the
// save-unders are the same with them on or off.
#include "gamewindow/MatchSession.h"

#include "render/Frame.h"

#include <span>

namespace equilo {

namespace {

bool overlaps(const WindowRect &a, const WindowRect &b)
{
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

void MatchSession::setLook(const ViewLook &look)
{
    if (look == look_)
        return;
    const ViewLook before = look_;
    look_ = look;
    const bool viewOfMatch = levelReady_ && !state.run.editorMode && !state.tally.matchOver;
    if (before.smoothMotion && !look.smoothMotion) {
        if (viewOfMatch)
            inBetween_.settle(state, targets, windowChanges);
        inBetween_.forget();
    }
    if (!look.townMap)
        uncoverMap();
    redrawMap(nullptr);
    if (before.timeAndCircles && !look.timeAndCircles) {
        const WindowRect place = clearMatchFigures(state, window);
        windowChanges.add(place.x, place.y, place.w, place.h);
    }
    // Shown at the next tick, or at once over a match that stands still.
    if (look.timeAndCircles && viewOfMatch)
        drawFigures();
    updateFrames();
}

void MatchSession::drawFigures()
{
    const std::int64_t playMs = matchEndMs_.value_or(toolkit_.nowMs()) - state.run.playStartMs;
    const WindowRect place = drawMatchFigures(state, playMs, window);
    windowChanges.add(place.x, place.y, place.w, place.h);
}

bool MatchSession::framesActive() const
{
    return look_.smoothMotion && timerEnabled_ && levelReady_ && !state.run.editorMode &&
           !state.tally.matchOver && !paused_;
}

void MatchSession::updateFrames()
{
    const bool wanted = framesActive();
    if (wanted == framesAsked_)
        return;
    framesAsked_ = wanted;
    host_.setFramesEnabled(wanted);
}

void MatchSession::drawBetweenTicks(std::int64_t elapsedMs, std::int64_t tickIntervalMs)
{
    // A box opened inside a tick or a paint runs its own event loop: no
    // frame there, nor before the first tick has drawn the subjects.
    if (!framesActive() || busy_.tick || busy_.paint || modal_.dialogOpen || !inBetween_.ready())
        return;
    const WindowRect drawn = inBetween_.draw(state, std::span<const Sprite>(catalogue_.sprites), targets,
                                             stepFraction(elapsedMs, tickIntervalMs), windowChanges);
    redrawMap(&drawn);
}

void MatchSession::lookOverView()
{
    // The map went to the other corner: what it covered comes back first.
    const WindowRect place = townMapPlace(state);
    if (mapShownAt_.x != place.x || mapShownAt_.y != place.y || mapShownAt_.w != place.w ||
        mapShownAt_.h != place.h)
        uncoverMap();
    if (look_.smoothMotion) {
        // The in-between subjects start from their snapshots, where the last
        // frames left them; without frames to follow (a paused playback's
        // step) the rules' picture stands.
        if (framesActive())
            inBetween_.draw(state, std::span<const Sprite>(catalogue_.sprites), targets, 0,
                            windowChanges);
        else
            inBetween_.settle(state, targets, windowChanges);
    }
    redrawMap(nullptr);
}

void MatchSession::settleInBetween()
{
    if (!look_.smoothMotion)
        return;
    const WindowRect settled = inBetween_.settle(state, targets, windowChanges);
    redrawMap(&settled);
}

void MatchSession::redrawMap(const WindowRect *where)
{
    if (!look_.townMap || !levelReady_ || state.run.editorMode || state.tally.matchOver)
        return;
    if (where && !overlaps(*where, townMapPlace(state)))
        return;
    const WindowRect place = townMap_.draw(state, window);
    windowChanges.add(place.x, place.y, place.w, place.h);
    mapShownAt_ = place;
}

void MatchSession::uncoverMap()
{
    const WindowRect was = mapShownAt_;
    mapShownAt_ = WindowRect{0, 0, 0, 0};
    // Over an end screen the window is no longer the view's.
    if (was.w <= 0 || was.h <= 0 || !levelReady_ || state.run.editorMode || state.tally.matchOver)
        return;
    window.blit(was.x, was.y, was.w, was.h, targets.backBuffer, was.x - state.view.viewLeft,
                was.y - state.view.viewTop);
    // The next in-between frame hides the rules' pictures there again.
    windowChanges.add(was.x, was.y, was.w, was.h);
}

void MatchSession::forgetLook()
{
    inBetween_.forget();
    townMap_.forget();
    mapShownAt_ = WindowRect{0, 0, 0, 0};
}

} // namespace equilo
