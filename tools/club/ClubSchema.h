// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The club's schema as a list of steps: step i takes a club from version i
// to version i + 1 (step 0 creates it). Each step is one script of constant
// SQL, run inside the caller's transaction.

#include <cstddef>
#include <span>
#include <string_view>

namespace equilo {

std::span<const std::string_view> clubSchemaSteps();

// The step that gives each machine a role of its own in the club's group of
// machines; a club made before it has one role all its machines share.
extern const std::string_view kMachinesStep;
std::size_t clubMachinesStep();

} // namespace equilo
