// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/RulesVersion.h"

#include "world/DecimalInteger.h"

#include <array>
#include <string>
#include <utility>

namespace equilo {

namespace {

// The program versions that wrote their own version as the rules.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 1> kProgramVersionRules = {{
    {"0.2.1", 1},
}};

} // namespace

std::optional<std::int32_t> rulesVersionNamed(std::string_view text)
{
    for (const auto &[program, rules] : kProgramVersionRules)
        if (text == program)
            return rules;
    // Digits alone: no sign, no leading zero, so that one version has one text.
    if (text.empty() || text.front() == '0' || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    const auto number = parseInteger<std::int32_t>(text);
    if (!number || *number < 1)
        return std::nullopt;
    return *number;
}

std::string currentRulesText() { return std::to_string(kRulesVersion); }

} // namespace equilo
