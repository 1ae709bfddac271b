// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front door of a run of the game window: what the caller asks for
// before the showing, and what the run leaves for it after the close.
// Callers above the game window speak only these, never the match state.

#include "world/FinishedMatch.h"
#include "world/ReplayFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace equilo {

struct RunRequest {
    enum class Level : std::uint8_t {
        Random, // a match on a random town
        File,   // a match, or an editing run, on the level in levelPath
        Blank,  // an editing run on a new, empty level
    };
    Level level = Level::Random;
    bool editing = false;
    std::string levelPath; // for Level::File

    static RunRequest playRandom() { return {Level::Random, false, {}}; }
    static RunRequest playFile(std::string path) { return {Level::File, false, std::move(path)}; }
    static RunRequest editNew() { return {Level::Blank, true, {}}; }
    static RunRequest editFile(std::string path) { return {Level::File, true, std::move(path)}; }
};

// A finished run, as its caller reads it after the close.
struct RunResult {
    // Left early: through the leave question (answered Yes). Nothing to
    // catch: the level held no red circle when the run obtained it. The
    // elapsed time is known of a recorded match only (0 otherwise).
    FinishedMatch match;
    // The level could not be read: the run closed at once, after its boxes.
    bool levelRefused = false;
    // The match's replay without the player's name (see MatchSession::lastReplay).
    std::optional<Replay> replay;
};

} // namespace equilo
