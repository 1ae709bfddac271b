// SPDX-License-Identifier: GPL-3.0-or-later
#include "championship/ClubLevels.h"

#include "championship/Utf8Text.h"

namespace equilo {

// Checks a town's name in bytes: 128 two-byte Cyrillic letters fill the limit, and an empty name
// never reaches front().
bool clubAcceptsLevelName(std::string_view name)
{
    if (name.empty() || name.size() > 256 || !validUtf8WithoutControls(name))
        return false;
    const auto space = [](char c) { return c == ' '; };
    return !space(name.front()) && !space(name.back());
}

} // namespace equilo
