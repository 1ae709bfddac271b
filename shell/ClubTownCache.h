// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a club's towns kept on this machine, one per town named by
// its identity ($XDG_DATA_HOME/equilo/club-towns/<identity>.eqv), so that a
// town is asked of the club once. A file is written whole or not at all,
// and only when its bytes are the town it is listed as: whatever the club
// sends is checked here before it is kept or played.

#include "championship/LevelIdentity.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace equilo {

// Whether identity can name a kept file: 64 lowercase hexadecimal digits.
bool keepableTownIdentity(const std::string &identity);

class ClubTownCache {
public:
    explicit ClubTownCache(std::filesystem::path folder);
    // The player's own: club-towns in the game's data folder.
    static std::filesystem::path defaultFolder();

    const std::filesystem::path &folder() const { return folder_; }
    std::filesystem::path fileOf(const LevelIdentity &identity) const;

    // The town's file here: the kept one when it is still that town, else
    // the body fetch brings (asked only then), kept once it is that town.
    // Empty on success, else why the town cannot be played, for the player.
    using BodyFetch = std::function<std::optional<std::string>()>;
    std::string keep(const LevelIdentity &identity, const BodyFetch &fetch,
                     const LevelIdentifier &identify) const;

private:
    std::filesystem::path folder_;
};

} // namespace equilo
