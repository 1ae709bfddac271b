// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LevelFolders.h"

#include "platform/DataFolder.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace equilo {

namespace fs = std::filesystem;

namespace {

// Chooses the folder a level dialog opens in and the file a save offers. A remembered folder comes
// first, then the player's folder if a scan finds a level in it, then the shipped one; the scan is
// repeated when needed, not cached. Only remembering a chosen file changes the object after
// construction. Save suggestions keep the file's name and swap its folder when the original place
// will not do.
bool holdsLevels(const std::string &folder)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error)
        return false;
    for (const fs::directory_entry &entry : entries) {
        // A separate error code lets an entry that cannot be examined be skipped while the scan
        // goes on.
        std::error_code typeError;
        if (entry.path().extension() == ".eqv" && entry.is_regular_file(typeError))
            return true;
    }
    return false;
}

// The absolute, normalised form, so that "a/../b" and "b" compare equal.
fs::path normalised(const std::string &path)
{
    std::error_code error;
    // Works on the text of the path, so symbolic links are not resolved; if the absolute form
    // fails, the path is normalised as given.
    const fs::path absolute = fs::absolute(path, error);
    return (error ? fs::path(path) : absolute).lexically_normal();
}

// Whether saving to file could succeed: the file itself when it exists,
// else its folder.
bool writable(const std::string &file)
{
    std::error_code error;
    if (fs::exists(file, error))
        return ::access(file.c_str(), W_OK) == 0;
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty())
        folder = ".";
    // Creating a file in a folder takes both write and search permission on it.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace

LevelFolders::LevelFolders(std::string shippedFolder, std::string playerFolder)
    : shipped_(std::move(shippedFolder)), player_(std::move(playerFolder))
{
}

std::string LevelFolders::openFolder() const
{
    if (!lastUsed_.empty())
        return lastUsed_;
    if (!player_.empty() && holdsLevels(player_))
        return player_;
    return shipped_;
}

bool LevelFolders::preparePlayerFolder() const
{
    if (player_.empty())
        return false;
    fs::path failed;
    // An error_code converts to true when it holds an error, hence the negation.
    return !makePrivateFolders(player_, failed);
}

std::string LevelFolders::saveSuggestion(const std::string &lastSaved,
                                         const std::string &editedLevel) const
{
    const std::string &offered = lastSaved.empty() ? editedLevel : lastSaved;
    if (offered.empty() || player_.empty())
        return offered;
    // With the player's folder "/p", a shipped "/g/a.eqv" is offered as "/p/a.eqv", even if the
    // shipped folder happens to be writable.
    if (inShipped(offered) || !writable(offered))
        return (fs::path(player_) / fs::path(offered).filename()).string();
    return offered;
}

void LevelFolders::remember(const std::string &chosenFile)
{
    const fs::path folder = fs::path(chosenFile).parent_path();
    // A bare file name has no folder part and leaves the earlier choice standing.
    if (!folder.empty())
        lastUsed_ = folder.string();
}

bool LevelFolders::inShipped(const std::string &file) const
{
    if (shipped_.empty())
        return false;
    // Compares the immediate parent only, so a file in a subfolder of the shipped folder does not
    // count.
    return normalised(fs::path(file).parent_path().string()) == normalised(shipped_);
}

std::string defaultPlayerLevelsFolder() { return (gameDataFolder() / "levels").string(); }

} // namespace equilo
