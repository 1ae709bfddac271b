// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamewindow/LevelReadReason.h"

namespace equilo {

// Maps a level reader's failure to a fixed phrase that a caller can set into its own message, as
// the replay check does in brackets. The phrases are string literals, so the pointer stays valid
// for the whole run and must not be freed.
const char *levelReadReason(LevelReadFailure failure)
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
    // Reached by Ok and by a value that no case lists, so the result is never null.
    return "not read";
}

} // namespace equilo
