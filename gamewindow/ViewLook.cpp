// SPDX-License-Identifier: GPL-3.0-or-later
// The view's look beyond the rules' pictures: the subjects drawn between
// ticks along their step, and the map of the town. Both draw on the window
// surface alone, over the view's copy from the back buffer, so the match,
// the back buffer and the save-unders are the same with them on or off.
#include "gamewindow/GameWindowCore.h"

#include <span>

namespace equilo {

namespace {

bool overlaps(const WindowRect &a, const WindowRect &b)
{
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

void GameWindowCore::setLook(const ViewLook &look)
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
    if (before.townMap && !look.townMap && viewOfMatch) {
        // The back buffer's view comes back where the map stood.
        const WindowRect place = townMapPlace(state);
        window.blit(place.x, place.y, place.w, place.h, targets.backBuffer,
                    place.x - state.view.viewLeft, place.y - state.view.viewTop);
        windowChanges.add(place.x, place.y, place.w, place.h);
    }
    redrawMap(nullptr);
    updateFrames();
}

bool GameWindowCore::framesActive() const
{
    return look_.smoothMotion && timerEnabled_ && levelReady_ && !state.run.editorMode &&
           !state.tally.matchOver && !paused_;
}

void GameWindowCore::updateFrames()
{
    const bool wanted = framesActive();
    if (wanted == framesAsked_)
        return;
    framesAsked_ = wanted;
    host_.setFramesEnabled(wanted);
}

void GameWindowCore::drawBetweenTicks(std::int64_t elapsedMs, std::int64_t tickIntervalMs)
{
    // A box opened inside a tick or a paint runs its own event loop: no
    // frame there, nor before the first tick has drawn the subjects.
    if (!framesActive() || busy_.tick || busy_.paint || modal_.dialogOpen || !inBetween_.ready())
        return;
    const WindowRect drawn = inBetween_.draw(state, std::span<const Sprite>(catalogue_.sprites), targets,
                                             stepFraction(elapsedMs, tickIntervalMs), windowChanges);
    redrawMap(&drawn);
}

void GameWindowCore::lookOverView()
{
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

void GameWindowCore::settleInBetween()
{
    if (!look_.smoothMotion)
        return;
    const WindowRect settled = inBetween_.settle(state, targets, windowChanges);
    redrawMap(&settled);
}

void GameWindowCore::redrawMap(const WindowRect *where)
{
    if (!look_.townMap || !levelReady_ || state.run.editorMode || state.tally.matchOver)
        return;
    if (where && !overlaps(*where, townMapPlace(state)))
        return;
    const WindowRect place = townMap_.draw(state, window);
    windowChanges.add(place.x, place.y, place.w, place.h);
}

void GameWindowCore::forgetLook()
{
    inBetween_.forget();
    townMap_.forget();
}

} // namespace equilo
