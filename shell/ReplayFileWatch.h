// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A replay file watched from the command line: played back in the game
// window until the player leaves it, then checked as a finished match's
// replay is. One that does not check out (a doctored file, a claim the
// rules do not give) is told in a box with the check's reason, and in a
// line on the log; an honest one ends quietly.

#include "platform/Toolkit.h"
#include "world/ReplayFile.h"
#include "world/ReplayVerdict.h"

#include <ostream>
#include <string>

namespace equilo {

class GameWindow;

// Watches replay (read from path) in window, then checks it; the verdict.
ReplayVerdict watchThenCheckReplay(GameWindow &window, Toolkit &toolkit, const Replay &replay,
                                   const std::string &path, std::ostream &log);

// The box's text for a replay at path that does not check out, for mismatch.
std::string replayFailsCheckMessage(const std::string &path, const std::string &mismatch);

} // namespace equilo
