// SPDX-License-Identifier: GPL-3.0-or-later
// The window's 100 ms tick: the rules of the match run first-hand
// (runMatchTick) and the window acts on each event they report, at once and
// in their order: sounds, pictures in the back buffer and the window, boxes.
#include "gamewindow/EndOfMatch.h"
#include "gamewindow/MatchCues.h"
#include "gamewindow/MatchSession.h"
#include "gamewindow/ReentryGuard.h"
#include "match/MatchTick.h"
#include "platform/Toolkit.h"
#include "render/Frame.h"
#include "render/GrenadePictures.h"
#include "render/WorldView.h"

#include <span>

namespace equilo {

// The window's actions on the tick's events: the sounds, and when drawn the
// pictures, of each change; the end of the match with its box and screen.
class MatchSession::TickActions final : public MatchCues {
public:
    TickActions(MatchSession &core, bool drawn) : core_(core), drawn_(drawn) {}

    void zoomChanged() override
    {
        if (drawn_)
            core_.redrawWorld();
    }
    void subjectMoved(const SubjectMove &move) override
    {
        const auto index = std::size_t(move.index);
        windDownPicture(core_.state.level.subjectStorage[index], core_.targets.saveUnderOf(index));
        // The pictures come off once every subject has moved, the last drawn
        // first: a picture drawn over another keeps that one in its
        // save-under, and putting it back after the other's would leave a
        // stale copy of the other on the town. Nothing the rules see depends
        // on when a picture comes off.
        if (drawn_ && index + 1 == core_.state.level.subjects().size())
            for (std::size_t i = index + 1; i-- > 0;)
                erase(core_.state.level.subjectStorage[i], core_.targets.saveUnderOf(i), core_.state,
                      core_.targets.backBuffer, &core_.damage_);
    }
    // Charge and blast pictures are rare: the whole view is copied after them.
    void blastOver() override
    {
        if (!drawn_)
            return;
        removeBlast(core_.targets);
        core_.damage_.invalidate();
    }
    void chargeLaid(const GrenadeSlot &slot) override
    {
        if (drawn_) {
            layCharge(core_.targets, slot, core_.pictures_.charge,
                      worldToView(core_.state, slot.x, slot.y));
            core_.damage_.invalidate();
        }
        MatchCues::chargeLaid(slot);
    }
    void chargeSetOff(const GrenadeSlot &slot) override
    {
        if (drawn_) {
            const Point at = worldToView(core_.state, slot.x, slot.y);
            liftCharge(core_.targets, slot, at);
            showBlast(core_.targets, core_.pictures_.blast, at);
            core_.damage_.invalidate();
        }
        MatchCues::chargeSetOff(slot);
    }
    void subjectsSettled() override
    {
        if (!drawn_)
            return;
        core_.takeTownBetweenTicks();
        core_.drawSubjects();
        core_.drawCounter();
    }
    void pageMoved() override
    {
        if (!drawn_)
            return;
        core_.redrawWorld();
        core_.takeTownBetweenTicks();
    }
    void matchEnded(MatchResult result) override
    {
        core_.matchEndMs_ = core_.toolkit_.nowMs();
        core_.showEndScreen(drawn_);
        MatchCues::matchEnded(result);
    }

private:
    void cue(std::string_view name) override { core_.toolkit_.playCue(name); }

    MatchSession &core_;
    const bool drawn_;
};

void MatchSession::tick()
{
    if (playback_.active() && !preparePlaybackTick())
        return;
    TickActions actions(*this, true);
    if (!runTick(actions))
        return;
    damage_.present(state, targets, &windowChanges);
    if (look_.smoothMotion || look_.townMap)
        lookOverView();
}

void MatchSession::tickUnseen()
{
    // Nothing is drawn now; the first drawn tick starts afresh.
    windowTouched();
    inBetween_.forget();
    if (playback_.active() && !preparePlaybackTick())
        return;
    TickActions actions(*this, false);
    runTick(actions);
}

bool MatchSession::runTick(MatchEvents &actions)
{
    // No tick after the match was left: the window is closing.
    if (modal_.leaveQuestion || busy_.tick || state.tally.matchOver || state.run.editorMode || paused_ ||
        leftWithEsc_)
        return false;
    if (!levelReady_ || state.level.subjects().empty())
        return false;
    const ReentryGuard ticking(busy_.tick);
    ++ticksPlayed_;
    if (!eventObserver)
        return !runMatchTick(state, contacts_, actions);
    BothEvents both(actions, *eventObserver);
    return !runMatchTick(state, contacts_, both);
}

void MatchSession::takeTownBetweenTicks()
{
    // The back buffer holds no subject's picture now: the town they move over.
    if (look_.smoothMotion)
        inBetween_.takeTown(state, targets);
}

void MatchSession::drawSubjects()
{
    const std::span<const Sprite> sprites(catalogue_.sprites);
    const std::span<const Subject> subjects = state.level.subjects();
    for (std::size_t i = 0; i < subjects.size(); ++i)
        drawSubject(subjects[i], targets.saveUnderOf(i), state, sprites, targets.backBuffer, &damage_);
}

void MatchSession::drawCounter()
{
    // The time changes every tick.
    if (look_.timeAndCircles)
        drawFigures();
    if (!counterStale_ && state.tally.caughtCount == counterShown_)
        return;
    // The counter stays on the window until something else draws there.
    drawCaughtCounter(state, window);
    windowChanges.all();
    counterShown_ = state.tally.caughtCount;
    counterStale_ = false;
}

void MatchSession::showEndScreen(bool drawn)
{
    // Only a victory that the debug key brought about is left out of the
    // championship: a defeat or tribunal in the same tick, or a victory that
    // caught every red circle of the level, is real.
    if (state.tally.debugVictory &&
        (state.tally.result != MatchResult::Victory || state.tally.caughtCount >= caughtBeforeDebugKey_))
        state.tally.debugVictory = false;
    setTimerEnabled(false);
    host_.matchEnded();
    showEndOfMatch(state, pictures_, toolkit_, window, drawn);
    windowChanges.all();
}

} // namespace equilo
