// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Matches that are over but not yet kept by the players' store. The moment
// a match ends, before its end screen, it is written to a file of its own;
// once the store has kept it (after the replay's check), the file goes. A
// game killed in between leaves the file, and the match is kept when its
// player next logs in to the same store. While a copy of the game holds a
// match it keeps its file locked, so another copy never takes it. Plain C++.

#include "world/FinishedMatch.h"
#include "world/ReplayFile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

class PendingMatch {
public:
    PendingMatch() = default;
    PendingMatch(std::filesystem::path path, int descriptor, FinishedMatch match, Replay replay);
    PendingMatch(PendingMatch &&other) noexcept;
    PendingMatch &operator=(PendingMatch &&other) noexcept;
    PendingMatch(const PendingMatch &) = delete;
    PendingMatch &operator=(const PendingMatch &) = delete;
    // Lets the file go unlocked: it waits for a later login.
    ~PendingMatch();

    const FinishedMatch &match() const { return match_; }
    // Named after its player.
    const Replay &replay() const { return replay_; }
    // The store has kept the match, or it must not be kept: its file is
    // removed.
    void remove();

private:
    void release();

    std::filesystem::path path_;
    int descriptor_ = -1;
    FinishedMatch match_;
    Replay replay_;
};

class PendingMatches {
public:
    explicit PendingMatches(std::filesystem::path folder);

    // Writes the match of replay.player for the store named storeKey to disk
    // and holds it; nothing when it cannot be written (why, on stderr): the
    // match is then kept as before, only once the run has closed.
    std::optional<PendingMatch> hold(std::string_view storeKey, const FinishedMatch &match,
                                     const Replay &replay);
    // The matches of login for storeKey that no copy of the game holds,
    // each held for the caller, oldest first.
    std::vector<PendingMatch> leftOver(std::string_view storeKey, std::string_view login);

private:
    std::filesystem::path folder_;
};

} // namespace equilo
