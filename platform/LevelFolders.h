// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the level dialogs start. Two folders matter: the game's own levels,
// shipped beside the program and read-only once installed, and the player's
// own folder in the data folder, where the editor saves. Qt-free; the main
// menu and the editor share one object for the run of the program.

#include <string>
#include <vector>

namespace equilo {

class LevelFolders {
public:
    LevelFolders(std::string shippedFolder, std::string playerFolder);

    const std::string &shipped() const { return shipped_; }
    const std::string &player() const { return player_; }

    // The folder an open dialog starts in: the one last used in this run,
    // else the player's when it holds levels, else the shipped one.
    std::string openFolder() const;

    // Makes the player's folder (0700) when it is missing, before a save
    // dialog starts there; false when it cannot be made.
    bool preparePlayerFolder() const;

    // The file the save dialog offers: the one saved last while editing this
    // level, else the level's own file, and in the player's folder instead of
    // the shipped one or of any file that cannot be written, so that changing
    // a read-only level makes the player's own copy. Empty when there is
    // nothing to offer.
    std::string saveSuggestion(const std::string &lastSaved, const std::string &editedLevel) const;

    // A file chosen in an open or save dialog: its folder is used next.
    void remember(const std::string &chosenFile);

    // The dialog side bar's places: the player's folder, the shipped one.
    std::vector<std::string> places() const { return {player_, shipped_}; }

private:
    bool inShipped(const std::string &file) const;

    std::string shipped_;
    std::string player_;
    std::string lastUsed_;
};

// $XDG_DATA_HOME/equilo/levels.
std::string defaultPlayerLevelsFolder();

} // namespace equilo
