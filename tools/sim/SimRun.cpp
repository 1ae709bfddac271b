// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimRun.h"

#include "LevelRefusal.h"
#include "TraceJson.h"
#include "gamewindow/GameKey.h"
#include "gamewindow/GameWindowCore.h"
#include "gamewindow/MatchCues.h"
#include "match/Motion.h"
#include "platform/Pictures.h"
#include "platform/ScriptedToolkit.h"
#include "world/Catalogue.h"
#include "world/WindowPictures.h"

#include <cstdio>
#include <string>
#include <vector>

namespace equilo::sim {

namespace {

class SimHost : public GameWindowHost {
public:
    void setTimerEnabled(bool) override {}
    void requestClose() override { closeRequested = true; }
    bool closeRequested = false;
};

// The cues of the match's events since the last trace line.
class TraceCues final : public MatchCues {
public:
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(cues_);
        return taken;
    }

private:
    void cue(std::string_view name) override { cues_.emplace_back(name); }

    std::vector<std::string> cues_;
};

class FrameWriter {
public:
    FrameWriter(const SimOptions &options, std::ostream &err) : options_(options), err_(err) {}

    void write(const Surface &window, std::int64_t tick)
    {
        if (options_.framesDir.empty() || failed_)
            return;
        if (tick != 0 && tick % options_.frameStep != 0)
            return;
        char name[32];
        std::snprintf(name, sizeof name, "/tick-%05lld.png", static_cast<long long>(tick));
        const std::string path = options_.framesDir + name;
        if (!savePng(window, path)) {
            // Keep playing: the match itself does not depend on the pictures.
            err_ << "equilo-sim: cannot write " << path << "; no further frames\n";
            failed_ = true;
        }
    }

private:
    const SimOptions &options_;
    std::ostream &err_;
    bool failed_ = false;
};

} // namespace

int runMatch(const SimOptions &options, const std::vector<ScriptedKey> &keys, std::int64_t seed,
             std::ostream &out, std::ostream &err)
{
    ScriptedToolkit toolkit;
    toolkit.calendar = seed;
    toolkit.clockMs = 0;
    toolkit.defaultYesNo = BoxAnswer::Yes;
    // The boxes of the first paint wait: when the level is refused, the line
    // that names the file and the reason comes first.
    std::vector<std::string> firstPaintBoxes;
    toolkit.onBox = [&firstPaintBoxes](const MessageBoxRequest &box) {
        firstPaintBoxes.push_back(messageBoxLine(box));
    };

    ObjectCatalogue catalogue;
    catalogue.fill();
    WindowPictures pictures;
    pictures.load();

    SimHost host;
    GameWindowCore core(catalogue, pictures, toolkit, host);
    TraceCues cues;
    core.eventObserver = &cues;
    core.state.run.editorMode = false;
    core.state.run.loadFromFile = !options.random;
    core.state.run.levelPath = options.levelPath;

    core.startRun();
    core.paint();
    if (core.levelFailed())
        err << "equilo-sim: " << levelRefusal(options.levelPath, core.levelReadFailure()) << '\n';
    for (const std::string &line : firstPaintBoxes)
        err << line << '\n';
    toolkit.onBox = [&err](const MessageBoxRequest &box) { err << messageBoxLine(box) << '\n'; };
    if (core.levelFailed()) {
        core.finishRun();
        err.flush();
        return kExitNoLevel;
    }

    FrameWriter frames(options, err);
    if (options.trace)
        out << traceLine(core.state, core.targets, 0, cues.take()) << '\n';
    frames.write(core.window, 0);

    std::size_t nextKey = 0;
    std::int64_t played = 0;
    for (std::int64_t tick = 1; tick <= options.maxTicks && !host.closeRequested; ++tick) {
        while (nextKey < keys.size() && keys[nextKey].tick < tick)
            ++nextKey;
        while (nextKey < keys.size() && keys[nextKey].tick == tick && !host.closeRequested)
            core.keyDown(gameKeyFromVirtualKey(keys[nextKey++].key));
        if (host.closeRequested)
            break;
        toolkit.clockMs = tick * kTimerIntervalMs;
        core.tick();
        played = tick;
        if (options.trace)
            out << traceLine(core.state, core.targets, tick, cues.take()) << '\n';
        frames.write(core.window, tick);
        if (core.state.tally.matchOver)
            core.keyDown(GameKey::Return); // the key that leaves the end screen
    }
    core.finishRun();
    out << finalLine(core.state, played) << '\n';
    out.flush();
    return kExitPlayed;
}

} // namespace equilo::sim
