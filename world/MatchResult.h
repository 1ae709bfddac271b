// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a match ended. Files, stores and the trace keep it as the integer
// -1..2 (storedMatchResult); everything else speaks the enum.

#include <cstdint>
#include <optional>

namespace equilo {

enum class MatchResult : std::int32_t {
    None = -1, // still going, or left before an outcome
    Victory = 0,
    Defeat = 1,
    Tribunal = 2,
};

constexpr std::int32_t storedMatchResult(MatchResult result) { return std::int32_t(result); }

// The result a stored integer names; nothing for any other value.
constexpr std::optional<MatchResult> matchResultFromStored(std::int64_t stored)
{
    if (stored < storedMatchResult(MatchResult::None) ||
        stored > storedMatchResult(MatchResult::Tribunal))
        return std::nullopt;
    return MatchResult(std::int32_t(stored));
}

} // namespace equilo
