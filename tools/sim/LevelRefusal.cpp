// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelRefusal.h"

#include <filesystem>

namespace equilo::sim {

namespace {

const char *readerReason(LevelReadFailure failure)
{
    switch (failure) {
    case LevelReadFailure::Ok: break;
    case LevelReadFailure::CannotOpen: return "cannot be opened for reading";
    case LevelReadFailure::BadHeader:
        return "bad header (a number missing, a count not above 0 or an empty area)";
    case LevelReadFailure::TooNewVersion: return "written by a newer version of the game";
    case LevelReadFailure::CountTooLarge: return "a count larger than the file or memory can hold";
    case LevelReadFailure::TooManyEditorSubjects: return "more subjects than the editor holds";
    case LevelReadFailure::Truncated: return "the file ends inside a section";
    case LevelReadFailure::NotAnInteger: return "a word that is not a decimal integer";
    case LevelReadFailure::NumberTooLarge: return "an integer beyond 32 bits";
    case LevelReadFailure::UnknownKind: return "an object kind the game does not know";
    case LevelReadFailure::BadArmsIndex: return "a grenade slot index outside the slots";
    case LevelReadFailure::CoordinateTooLarge: return "a position too far out to hold";
    }
    return "not read";
}

} // namespace

std::string levelRefusal(const std::string &path, LevelReadFailure failure)
{
    std::error_code error;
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
        reason = readerReason(failure);
    return (path.empty() ? std::string("''") : path) + ": " + reason;
}

} // namespace equilo::sim
