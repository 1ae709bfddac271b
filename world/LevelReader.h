// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a level file into the match state. Two layouts: the versioned one
// (first number 0: version, area, page, counts) and the older one (counts
// first, positions in window coordinates). The reader opens no window: it
// returns the boxes to show, in order, and the caller shows them.

#include "platform/Toolkit.h"
#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

// Why a read failed; Ok on success. Every reason but CannotOpen comes with
// the "NOT OverOk" box.
enum class LevelReadFailure {
    Ok,
    CannotOpen,            // no box of the reader's own
    BadHeader,             // missing numbers, counts not above 0, empty area
    TooNewVersion,         // also the version box, before "NOT OverOk"
    CountTooLarge,         // more records than the file's bytes could hold, or than memory allows
    TooManyEditorSubjects, // more than 25 subjects for the editor
    Truncated,             // end of file or read error inside a section
    NotAnInteger,          // a token that is not a decimal integer
    NumberTooLarge,        // an integer beyond 32 bits
    UnknownKind,           // a kind number outside the catalogue
    BadArmsIndex,          // a weapon slot index outside the slots
    CoordinateTooLarge,    // a position whose world or fixed-point form does not fit 32 bits
};

struct LevelReadOutcome {
    bool ok = false;
    LevelReadFailure failure = LevelReadFailure::Ok;
    // The reader's own boxes, to be shown in this order (empty on success).
    std::vector<MessageBoxRequest> messages;
};

// Limits beyond which a count is refused before anything is allocated.
// Each subject carries a 64 x 64 save-under picture (16 KB).
constexpr std::int64_t kMaxLevelSubjects = 4096;
constexpr std::int64_t kMaxLevelRecords = std::int64_t(1) << 22; // per section

// Reads the file at path (UTF-8) into state. The view rectangle and
// editorMode must be set. On success the area, page, counts and arrays are
// replaced and redCircleTotal grows by the red circles read; on failure the
// state holds no level and nothing else changes. Seeds processRandom() with
// seedSeconds (the calendar time) for the subjects' velocities.
LevelReadOutcome readLevel(MatchState &state, const ObjectCatalogue &catalogue, const std::string &path,
                           std::int64_t seedSeconds);

// The state a level file is read into outside the game window: the game
// window's view (632 x 453, the view inset as the match session sets it),
// in which the older layout's window coordinates are read.
MatchState levelReadingState();

// The same reading of a level file's bytes held in memory (fuzzing, tests).
LevelReadOutcome readLevelFromBytes(MatchState &state, const ObjectCatalogue &catalogue,
                                    std::string_view bytes, std::int64_t seedSeconds);

// Shows the boxes through the toolkit, in order.
void showLevelMessages(Toolkit &toolkit, const std::vector<MessageBoxRequest> &messages);

// The boxes themselves.
MessageBoxRequest notOverOkMessage();
MessageBoxRequest tooNewVersionMessage();
// The box the game window shows after any failed read.
MessageBoxRequest levelFormatErrorMessage();

} // namespace equilo
