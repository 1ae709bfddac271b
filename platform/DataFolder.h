// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's own data folder, $XDG_DATA_HOME/equilo (by default
// ~/.local/share/equilo): the account store and the player's levels.

#include <filesystem>
#include <system_error>

namespace equilo {

std::filesystem::path gameDataFolder();

// Creates every missing folder of path, readable by the user alone (0700);
// folders that exist keep their permissions. On failure returns the error
// and sets failedFolder to the folder that could not be made.
std::error_code makePrivateFolders(const std::filesystem::path &path,
                                   std::filesystem::path &failedFolder);

} // namespace equilo
