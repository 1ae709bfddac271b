// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimRun.h"

#include "LevelRefusal.h"
#include "TraceJson.h"
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/LevelReadReason.h"
#include "gamewindow/MatchCues.h"
#include "gamewindow/ReplayCheck.h"
#include "platform/Pictures.h"
#include "platform/PrintableText.h"
#include "render/WindowPictures.h"
#include "world/Catalogue.h"

#include <cstdio>
#include <string>
#include <vector>

namespace equilo::sim {

namespace {

// The cues of the match's events since the last trace line.
class TraceCues final : public MatchCues {
public:
    // The swap leaves the list empty, so a cue appears in one trace line only.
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

    // After one failed write nothing more is tried, so the message below comes at most once per
    // run.
    void write(const Surface &window, std::int64_t tick)
    {
        if (options_.framesDir.empty() || failed_)
            return;
        // With a frame step of 3 this lets ticks 0, 3, 6 and so on through.
        if (tick != 0 && tick % options_.frameStep != 0)
            return;
        // Room for the longest tick: 6 characters of prefix, up to 20 for the number with its
        // sign, 4 of suffix and the final zero make 31.
        char name[32];
        // Tick 7 becomes /tick-00007.png. From tick 100000 on the names grow longer and no longer
        // sort as text in tick order.
        std::snprintf(name, sizeof name, "/tick-%05lld.png", static_cast<long long>(tick));
        const std::string path = options_.framesDir + name;
        if (!savePng(window, path)) {
            // Keep playing: the match itself does not depend on the pictures.
            err_ << "equilo-sim: cannot write " << printableText(path) << "; no further frames\n";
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
             std::ostream &out, std::ostream &err, const SimReplay &replay)
{
    ObjectCatalogue catalogue;
    catalogue.fill();
    WindowPictures pictures;
    pictures.load();

    TraceCues cues;
    FrameWriter frames(options, err);
    HeadlessMatch match;
    match.replay = replay.play;
    match.randomTown = options.random;
    match.levelPath = options.levelPath;
    match.seed = seed;
    match.maxTicks = options.maxTicks;
    match.look = {options.smoothMotion, options.townMap, options.timeAndCircles};
    for (const ScriptedKey &key : keys)
        match.keys.push_back({key.tick, key.key});
    match.eventObserver = &cues;
    // The boxes of the run's start wait: when the level is refused, the line
    // that names the file and the reason comes first.
    std::vector<std::string> startBoxes;
    // Turned on by the call for tick 0: boxes before it are held back, later ones are printed at
    // once.
    bool started = false;
    match.onBox = [&](const MessageBoxRequest &box) {
        if (started)
            err << messageBoxLine(box) << '\n';
        else
            startBoxes.push_back(messageBoxLine(box));
    };
    std::int64_t played = 0;
    match.afterTick = [&](const MatchSession &core, std::int64_t tick) {
        if (tick == 0) {
            started = true;
            for (const std::string &line : startBoxes)
                err << line << '\n';
        }
        // The last tick seen becomes the count in the final line; it stays 0 if no tick was
        // played.
        played = tick;
        // The cues are taken once per traced tick, otherwise those of one tick would show up again
        // in a later line.
        if (options.trace)
            out << traceLine(core.state, core.targets, tick, cues.take()) << '\n';
        frames.write(core.window, tick);
    };

    const HeadlessOutcome outcome = playHeadless(catalogue, pictures, match);
    // A refused level prints no final line and leaves the caller's verdict and recording
    // untouched.
    if (!outcome.levelObtained) {
        if (replay.play)
            err << "equilo-sim: " << printableText(replay.path)
                << ": the replay's level: " << levelReadReason(outcome.levelFailure) << '\n';
        else
            err << "equilo-sim: " << printableText(levelRefusal(options.levelPath, outcome.levelFailure))
                << '\n';
        for (const std::string &line : startBoxes)
            err << line << '\n';
        err.flush();
        return kExitNoLevel;
    }
    out << finalLine(outcome.finalState, played) << '\n';
    out.flush();
    // Judges the outcome of this same run, so the replay is not played a second time. A verdict
    // that fails does not change the status returned here; main turns it into an exit status of
    // its own.
    if (replay.play && replay.verdict)
        *replay.verdict = judgePlayedReplay(*replay.play, outcome);
    if (replay.recorded)
        *replay.recorded = outcome.replay;
    return kExitPlayed;
}

} // namespace equilo::sim
