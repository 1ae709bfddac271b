// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the windows show a replay's facts: its date in the player's local
// time, its outcome, its play time, and the caption over a playback.

#include "world/ReplayFile.h"

#include <cstdint>
#include <string>

namespace equilo {

// A stored date ("YYYY-MM-DDTHH:MM:SSZ", UTC) in local time, in the short
// form of the language's locale ("19.12.2026 16:40", "12/19/26 4:40 PM");
// the text as stored when it is no such date.
std::string replayDateShown(const std::string &date);

// "Победа", "Поражение", "Трибунал", "Выход (Esc)", or "Без исхода".
std::string replayOutcomeText(MatchResult result, bool leftEarly);

// The play time of that many ticks (100 ms each): "m:ss", or "h:mm:ss".
std::string playTimeText(std::int64_t ticks);

// "Повтор: <игрок>, <дата>"; "Повтор: <дата>" for a replay with no player.
std::string replayCaptionText(const Replay &replay);

} // namespace equilo
