// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schema step of the club's towns and their tables.

#include <string_view>

namespace equilo {

extern const std::string_view kTownsStep;

} // namespace equilo
