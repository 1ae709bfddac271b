// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/HeadlessMatch.h"

#include "gamewindow/CommandCodes.h"
#include "match/Motion.h"

namespace equilo {

namespace {

// The virtual clock and boxes that answer themselves; it keeps nothing, so
// that a long or hostile match costs no memory here.
class HeadlessToolkit final : public Toolkit {
public:
    void setMatch(const HeadlessMatch &match)
    {
        match_ = &match;
        clockMs = 0;
    }

    BoxAnswer messageBox(const MessageBoxRequest &request) override
    {
        if (match_->onBox)
            match_->onBox(request);
        switch (request.buttons) {
        case BoxButtons::YesNo: return BoxAnswer::Yes;
        case BoxButtons::SaveDiscardCancel: return BoxAnswer::Cancel;
        default: return BoxAnswer::Ok;
        }
    }
    std::optional<std::string> openFileDialog(const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFileDialog(const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    void playCue(std::string_view) override {}
    std::int64_t nowMs() override { return clockMs; }
    std::int64_t calendarSeconds() override { return match_->seed; }
    std::string programFolder() override { return "."; }

    // Moves only when runTick sets it, so the elapsed play time follows the ticks and not the
    // machine's speed.
    std::int64_t clockMs = 0;

private:
    const HeadlessMatch *match_ = nullptr;
};

class HeadlessHost final : public GameWindowHost {
public:
    void setTimerEnabled(bool) override {}
    // Only notes the wish: finishRun must wait until the asking handler has returned, so play()
    // calls it after the loops.
    void requestClose() override { closeRequested = true; }
    bool closeRequested = false;
};

} // namespace

// A game window's core that plays one match after another, as the game
// window plays its runs: what the core makes once (its window surface) is
// made once.
class HeadlessPlay {
public:
    HeadlessPlay(const ObjectCatalogue &catalogue, const WindowPictures &pictures)
        : core_(catalogue, pictures, toolkit_, host_)
    {
    }

    HeadlessOutcome play(const HeadlessMatch &match)
    {
        current_ = &match;
        toolkit_.setMatch(match);
        host_.closeRequested = false;
        // Each match begins at the zoom a fresh core has: the game's carrying
        // of a zoom over to the next run is the game window's, not a script's.
        core_.state.view.zoom = ViewGeometry{}.zoom;
        core_.eventObserver = match.eventObserver;
        core_.startsUnseen = !match.drawn;
        core_.setLook(match.look);
        core_.setPlayback(match.replay);
        core_.state.run.editorMode = false;
        core_.state.run.loadFromFile = !match.replay && !match.randomTown;
        core_.state.run.levelPath = match.levelPath;
        return play();
    }

private:
    HeadlessOutcome play()
    {
        HeadlessOutcome outcome;
        core_.startRun();
        core_.beginRun();
        outcome.levelObtained = !core_.levelFailed();
        outcome.levelFailure = core_.levelReadFailure();
        if (outcome.levelObtained) {
            outcome.redCirclesAtStart = core_.redCirclesAtStart();
            outcome.subjects = std::int64_t(core_.state.level.subjects().size());
            core_.contacts().startCount(current_->contactTestLimit);
            afterTick(0);
            outcome.stoppedBeforeFirstTick = current_->beforeFirstTick &&
                                             !current_->beforeFirstTick(core_);
            if (!outcome.stoppedBeforeFirstTick && current_->replay)
                playReplay();
            else if (!outcome.stoppedBeforeFirstTick)
                playKeys();
        }
        outcome.contactTests = core_.contacts().testsMade();
        outcome.stoppedAtTestLimit = core_.contacts().beyondLimit();
        if (current_->beforeClose)
            current_->beforeClose(core_);
        core_.finishRun();
        outcome.ticksPlayed = core_.ticksPlayed();
        outcome.leftWithEsc = core_.leftWithEsc();
        outcome.finalState = core_.state;
        outcome.replay = core_.lastReplay();
        return outcome;
    }

    void playKeys()
    {
        const std::vector<ReplayKey> &keys = current_->keys;
        std::size_t nextKey = 0;
        for (std::int64_t tick = 1; tick <= current_->maxTicks && !host_.closeRequested; ++tick) {
            while (nextKey < keys.size() && keys[nextKey].tick < tick)
                ++nextKey;
            while (nextKey < keys.size() && keys[nextKey].tick == tick && !host_.closeRequested)
                deliver(keys[nextKey++].code);
            if (host_.closeRequested)
                break;
            if (!runTick(tick))
                break;
        }
    }

    void deliver(int code)
    {
        // A code no match takes still touches the window, as a key press does.
        core_.command(commandOfVirtualKey(code).value_or(MatchCommand::CloseEndScreen));
    }

    void playReplay()
    {
        // Bounded by the replay's ticks: each pass runs one tick or ends.
        while (!core_.playbackOver() && core_.preparePlaybackTick()) {
            const std::int64_t tick = core_.ticksPlayed() + 1;
            if (!runTick(tick) || core_.ticksPlayed() != tick)
                break;
        }
    }

    // False when the tick took the contact tests beyond the limit: the run
    // goes no further.
    bool runTick(std::int64_t tick)
    {
        // The frames a screen would show since the last tick; they read no
        // clock, so the match's own stays as it is.
        if (current_->drawn && core_.framesBetweenTicks())
            for (int frame = 1; frame <= kHeadlessFramesPerTick; ++frame)
                core_.drawBetweenTicks(frame * kTimerIntervalMs / (kHeadlessFramesPerTick + 1),
                                       kTimerIntervalMs);
        toolkit_.clockMs = tick * kTimerIntervalMs;
        if (current_->drawn)
            core_.tick();
        else
            core_.tickUnseen();
        if (core_.contacts().beyondLimit())
            return false;
        afterTick(tick);
        if (core_.state.tally.matchOver)
            core_.command(MatchCommand::CloseEndScreen); // the key that leaves the end screen
        return true;
    }

    void afterTick(std::int64_t tick)
    {
        if (current_->afterTick)
            current_->afterTick(core_, tick);
    }

    const HeadlessMatch *current_ = nullptr;
    HeadlessToolkit toolkit_;
    HeadlessHost host_;
    MatchSession core_;
};

const ObjectCatalogue &headlessCatalogue()
{
    // Filled once, on the first call; later calls share the same object.
    static const ObjectCatalogue catalogue = [] {
        ObjectCatalogue c;
        c.fill();
        return c;
    }();
    return catalogue;
}

const WindowPictures &headlessPictures()
{
    static const WindowPictures pictures = [] {
        WindowPictures p;
        p.load();
        return p;
    }();
    return pictures;
}

HeadlessOutcome playHeadless(const ObjectCatalogue &catalogue, const WindowPictures &pictures,
                             const HeadlessMatch &match)
{
    return HeadlessPlay(catalogue, pictures).play(match);
}

HeadlessPlayer::HeadlessPlayer(const ObjectCatalogue &catalogue, const WindowPictures &pictures)
    : play_(std::make_unique<HeadlessPlay>(catalogue, pictures))
{
}

HeadlessPlayer::~HeadlessPlayer() = default;

HeadlessOutcome HeadlessPlayer::play(const HeadlessMatch &match) { return play_->play(match); }

} // namespace equilo
