// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace equilo {

// Works out the game's data folder from the environment and makes chains of private folders.
// gameDataFolder only computes a path and creates nothing, so a folder under it has to go through
// makePrivateFolders before anything is saved there.
std::filesystem::path gameDataFolder()
{
    std::filesystem::path base;
    const char *xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative path: it would depend on where the game was started.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char *home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd *entry = ::getpwuid(::getuid());
            home = entry ? entry->pw_dir : "/tmp";
        }
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return base / "equilo";
}

std::error_code makePrivateFolders(const std::filesystem::path &path,
                                   std::filesystem::path &failedFolder)
{
    std::filesystem::path partial;
    for (const auto &part : path) {
        partial /= part;
        // mkdir makes one level at a time, so parents come first: "/a/b" tries "/", "/a", then
        // "/a/b". EEXIST lets the levels already there pass.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            failedFolder = partial;
            return {errno, std::generic_category()};
        }
    }
    return {};
}

} // namespace equilo
