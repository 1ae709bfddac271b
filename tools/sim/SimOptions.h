// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of equilo-sim.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace equilo::sim {

struct SimOptions {
    bool help = false;
    bool version = false;
    bool random = false;
    std::string levelPath;
    std::optional<std::int64_t> seed; // the calendar time the game would read
    std::int64_t maxTicks = 10000;
    std::string keysPath;
    bool trace = false;
    std::string framesDir;
    std::string replayPath;     // --replay: play this replay instead of a level
    std::string saveReplayPath; // --save-replay: write the run's replay here
    std::int64_t frameStep = 1;
    // The game window's look (the match is the same either way).
    bool smoothMotion = false;
    bool townMap = false;
    bool timeAndCircles = false;
};

struct ParsedOptions {
    std::optional<SimOptions> options; // empty on error
    std::string error;                 // one line, without the program name
};

ParsedOptions parseOptions(const std::vector<std::string> &args);

// The usage text printed by --help and after a command-line error.
std::string usageText();
// The line printed by --version.
std::string versionText();

} // namespace equilo::sim
