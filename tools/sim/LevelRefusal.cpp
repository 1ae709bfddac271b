// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelRefusal.h"

#include "gamewindow/LevelReadReason.h"

#include <filesystem>

namespace equilo::sim {

// The state of the path is looked up after the read has failed; failure decides the reason only
// for a regular file or when the status cannot be had.
std::string levelRefusal(const std::string &path, LevelReadFailure failure)
{
    std::error_code error;
    // This overload reports through error instead of throwing. It follows links, so a dangling one
    // counts as missing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const char *reason = nullptr;
    if (path.empty())
        reason = "no file name";
    else if (status.type() == std::filesystem::file_type::not_found)
        reason = "no such file";
    else if (status.type() == std::filesystem::file_type::directory)
        reason = "a folder, not a level file";
    else if (!error && status.type() != std::filesystem::file_type::regular)
        reason = "not a regular file";
    else
        reason = levelReadReason(failure);
    // An empty path is shown as '' so that the line still names something.
    return (path.empty() ? std::string("''") : path) + ": " + reason;
}

} // namespace equilo::sim
