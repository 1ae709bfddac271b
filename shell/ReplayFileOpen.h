// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A replay file opened to be watched: read whole (bounded), parsed, and
// refused with a box a player understands when it is missing, unreadable,
// no replay, damaged, or of another format or rules version.

#include "platform/Toolkit.h"
#include "world/ReplayFile.h"

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace equilo {

struct ReplayFileRefusal {
    std::string message; // the box's text, in the player's language
    std::string logLine; // one English line for standard error, naming the file
};

std::variant<Replay, ReplayFileRefusal> readReplayFile(const std::string &path);

// The replay at path; after a refusal, nothing: its box is shown and its
// line written to log (prefixed "equilo: ").
std::optional<Replay> openReplayFile(Toolkit &toolkit, const std::string &path, std::ostream &log);

// The caption of the refusal boxes.
std::string replayFileBoxCaption();

} // namespace equilo
