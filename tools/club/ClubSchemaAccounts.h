// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schema step of sessions that end, logins that cannot pass for one
// another, and the administrator's work on players and results.

#include <string_view>

namespace equilo {

extern const std::string_view kAccountsStep;

} // namespace equilo
