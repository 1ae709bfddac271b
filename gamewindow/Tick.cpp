// The window's 100 ms tick: the rules of the match run first-hand
// (runMatchTick) and a painter draws each change they report, at once and in
// their order, into the back buffer and the window.
#include "gamewindow/EndOfMatch.h"
#include "gamewindow/GameWindowCore.h"
#include "match/MatchTick.h"
#include "match/ReentryGuard.h"
#include "render/Frame.h"
#include "render/GrenadePictures.h"
#include "render/WorldView.h"

#include <span>

namespace equilo {

class GameWindowCore::TickPainter final : public MatchEvents {
public:
    explicit TickPainter(GameWindowCore &core) : core_(core) {}

    void zoomChanged() override { core_.redrawWorld(); }
    void subjectMoved(const SubjectMove &move) override
    {
        const auto index = std::size_t(move.index);
        erase(core_.state.level.persons[index], core_.targets.saveUnderOf(index), core_.state,
              core_.targets.backBuffer, &core_.damage_);
    }
    // Charge and blast pictures are rare: the whole view is copied after them.
    void grenadeStepDue() override { core_.damage_.invalidate(); }
    void blastOver() override { removeBlast(core_.state, core_.targets); }
    void chargeLaid(const GrenadeSlot &slot, ViewPoint at) override
    {
        layCharge(core_.targets, slot, at);
    }
    void chargeWentOff(const GrenadeSlot &slot, ViewPoint at) override
    {
        liftCharge(core_.targets, slot, at);
        showBlast(core_.state, core_.targets, core_.pictures_.blast, at);
    }
    void subjectsSettled() override
    {
        core_.drawSubjects();
        core_.drawCounter();
    }
    void pageMoved() override { core_.redrawWorld(); }

private:
    GameWindowCore &core_;
};

void GameWindowCore::tick()
{
    TickPainter painter(*this);
    if (runTick(painter, true))
        damage_.present(state, targets, &windowChanges);
}

void GameWindowCore::tickUnseen()
{
    // Nothing is drawn now; the first drawn tick starts afresh.
    windowTouched();
    MatchEvents unseen;
    runTick(unseen, false);
}

bool GameWindowCore::runTick(MatchEvents &events, bool drawn)
{
    if (state.run.quitPrompt || busy_.tick || state.tally.matchOver || state.run.editorMode || paused_)
        return false;
    if (!levelReady_ || subjectsInUse(state) == 0)
        return false;
    const ReentryGuard ticking(busy_.tick);
    if (!runMatchTick(state, toolkit_, contacts_, events))
        return true;
    matchEndMs_ = toolkit_.nowMs();
    showEndScreen(drawn);
    return false;
}

void GameWindowCore::drawSubjects()
{
    const std::span<const Sprite> sprites(catalogue_.sprites);
    const int count = subjectsInUse(state);
    for (std::size_t i = 0; i < std::size_t(count); ++i)
        drawSubject(state.level.persons[i], targets.saveUnderOf(i), state, sprites, targets.backBuffer,
                    &damage_);
}

void GameWindowCore::drawCounter()
{
    if (!counterStale_ && state.tally.caughtCount == counterShown_)
        return;
    // The counter stays on the window until something else draws there.
    drawCaughtCounter(state, window);
    windowChanges.all();
    counterShown_ = state.tally.caughtCount;
    counterStale_ = false;
}

void GameWindowCore::showEndScreen(bool drawn)
{
    // Only a victory that the debug key brought about is left out of the
    // championship: a defeat or tribunal in the same tick, or a victory that
    // caught every red circle of the level, is real.
    if (state.tally.debugVictory &&
        (state.tally.result != kVictory || state.tally.caughtCount >= badguysBeforeDebugKey_))
        state.tally.debugVictory = false;
    setTimerEnabled(false);
    showEndOfMatch(state, pictures_, toolkit_, window, drawn);
    windowChanges.all();
}

} // namespace equilo
