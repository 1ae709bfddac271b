// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The version of the rules: what a match makes of a level, a seed and the
// keys. A replay names the rules that played it, and a program plays and
// checks every replay of its own rules, whatever its program version. The
// number is raised only when a match plays out otherwise (the test
// RulesVersionTest keeps a digest of fixed runs beside it).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace equilo {

inline constexpr std::int32_t kRulesVersion = 1;

// The rules a replay's `rules` line names: a whole number from 1, or, for
// the replays written before the rules had a number of their own, the
// program version that wrote them (0.2.1 played rules 1). Nothing for any
// other text: rules this program does not know.
std::optional<std::int32_t> rulesVersionNamed(std::string_view text);

// The line's text for this program's rules.
std::string currentRulesText();

} // namespace equilo
