// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What playing a replay again, headless, found of its claims.

#include <cstdint>
#include <string>

namespace equilo {

// Where a stored replay stands: played again and found as claimed, not yet
// played again (a club's result waiting for its check), or found otherwise
// (kept aside, never counted).
enum class ReplayCheckState { Checked, Waiting, Refused };

struct ReplayVerdict {
    bool holds = false;   // the replay played out exactly as it claims
    std::string mismatch; // when it does not: one line naming what differs (English, for logs and tools)
    // When it holds: the score the match gives for its ticks at 100 ms each,
    // whatever play time the replay claims.
    std::int32_t ticksScore = 0;
};

} // namespace equilo
