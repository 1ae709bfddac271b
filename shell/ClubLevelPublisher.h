// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's "Опубликовать в клубе" in the game: the club the session has
// joined, looked up at each use (the player may join or leave a club while
// the editor's window is kept), with the player logged in to it.

#include "championship/ClubPlayers.h"
#include "editor/LevelPublisher.h"
#include "shell/GameSession.h"
#include "world/Catalogue.h"

namespace equilo {

class ClubLevelPublisher final : public LevelPublisher {
public:
    // Both borrowed; they outlive the editor.
    ClubLevelPublisher(GameSession &session, const ObjectCatalogue &catalogue)
        : session_(session), catalogue_(catalogue)
    {
    }

    bool canPublish() const override
    {
        ClubPlayers *club = session_.club();
        return club && !club->currentLogin().empty();
    }
    void publish(const std::string &name, const std::string &levelBytes) override
    {
        if (ClubPlayers *club = session_.club())
            club->publishLevel(name, levelBytes, catalogue_);
    }

private:
    GameSession &session_;
    const ObjectCatalogue &catalogue_;
};

} // namespace equilo
