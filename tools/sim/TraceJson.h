// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON lines equilo-sim prints: the per-tick trace, the final line and
// the message boxes.

#include "platform/Toolkit.h"
#include "render/RenderTargets.h"
#include "world/MatchState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace equilo::sim {

// A JSON string literal, quotes included; UTF-8 passes through.
std::string jsonString(const std::string &text);

// Each subject's "drawn" and "shown" are its picture's, from targets.
std::string traceLine(const MatchState &state, const RenderTargets &targets, std::int64_t tick,
                      const std::vector<std::string> &cues);

std::string finalLine(const MatchState &state, std::int64_t ticks);

std::string messageBoxLine(const MessageBoxRequest &box);

} // namespace equilo::sim
