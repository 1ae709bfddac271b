// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The club's schema as a list of steps: step i takes a club from version i
// to version i + 1 (step 0 creates it). Each step is one script of constant
// SQL, run inside the caller's transaction.

#include <span>
#include <string_view>

namespace equilo {

std::span<const std::string_view> clubSchemaSteps();

} // namespace equilo
