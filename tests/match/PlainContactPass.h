// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contact pass as a scan of every subject and every obstacle, kept as the
// reference that the indexed pass must agree with.

#include "world/MatchState.h"

#include "match/MatchEvents.h"

#include <cstdint>

namespace equilo::test {

void resolveContactsByScan(MatchState &state, int i, std::int32_t dt, MatchEvents &events);

} // namespace equilo::test
