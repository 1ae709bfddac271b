// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A replay: everything needed to play a match again exactly as it went (the
// level's bytes or the random town's seed, the seed of the run, the keys of
// each tick) and what the run claimed (outcome, catches, ticks, time,
// score). doc/replay-format.md describes the text form, written to `.eqr`
// files and kept in the stores.

#include "world/FinishedMatch.h"
#include "world/ReplayDate.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

// A key-down delivered to the game window just before tick `tick` (ticks are
// numbered from 1), as the virtual-key code the key scripts exchange.
struct ReplayKey {
    std::int64_t tick = 0;
    int code = 0;

    friend bool operator==(const ReplayKey &, const ReplayKey &) = default;
};

enum class ReplayLevelSource { LevelFile, RandomTown };

struct Replay {
    // The rules that played it, as its line names them (rulesVersionNamed).
    std::string rulesVersion;
    std::string player;    // UTF-8, as the account names the player
    std::string date;      // when the match was played, "YYYY-MM-DDTHH:MM:SSZ"
    std::int64_t seed = 0; // the calendar seconds every seeding of the run used
    ReplayLevelSource source = ReplayLevelSource::RandomTown;
    std::string levelBytes; // the level file as it was played (LevelFile only)
    // What the run claimed; the text form keeps neither debugVictory nor
    // nothingToCatch (the replay's check finds them by playing it again).
    FinishedMatch match;
    std::vector<ReplayKey> keys; // by tick; several keys of one tick in delivery order
    // The view's zoom when the match began: a zoom chosen in one run carries
    // over to the next, and the page follows the player by it.
    std::int32_t startZoom = 2;

    friend bool operator==(const Replay &, const Replay &) = default;
};

// The first line: the magic word and the format version.
inline constexpr std::string_view kReplayMagic = "EQUILO-REPLAY";
inline constexpr int kReplayFormatVersion = 1;

// Bounds on what a replay may hold, so that a damaged or hostile file is
// refused before it costs memory or time.
inline constexpr std::size_t kMaxReplayLevelBytes = std::size_t(64) << 20;
inline constexpr std::int64_t kMaxReplayTicks = 10'000'000; // about eleven days of play
inline constexpr std::size_t kMaxReplayKeys = std::size_t(4) << 20;
inline constexpr std::size_t kMaxReplayPlayerBytes = 1024;
inline constexpr std::int32_t kMaxReplayStartZoom = 1'000'000;
inline constexpr std::size_t kMaxReplayFileBytes = kMaxReplayLevelBytes + (std::size_t(64) << 20);

// The text form of a replay. Key events must be sorted by tick (the writer
// keeps their order within a tick).
std::string writeReplay(const Replay &replay);

enum class ReplayParseError {
    None,
    NotAReplay,         // the first line is not a replay's
    UnsupportedVersion, // a replay of another format version
    Damaged,            // anything else: truncated, malformed, out of bounds
};

struct ReplayParse {
    ReplayParseError error = ReplayParseError::None;
    int line = 0;       // the line where a damaged replay went wrong
    std::string detail; // what was wrong there (English, for logs and tools)
    Replay replay;      // valid only when error is None
};

ReplayParse parseReplay(std::string_view text);

// Writes the replay's text to the file at path, whole or not at all: into a
// new file beside it, renamed over path once complete (a link at path is
// replaced, not followed). Only a new path, a regular file or a link to one
// is written: anything else is refused (saveTargetOf). Empty on success,
// else why not (the system's words, English).
std::string saveReplayFile(const Replay &replay, const std::string &path);

} // namespace equilo
