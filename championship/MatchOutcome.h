#pragma once
// What a finished match run hands to the championship: its result
// (-1 none, 0 victory, 1 defeat, 2 tribunal), the red circles caught and the
// score. A victory forced with the debug key is marked and never counted.

#include <cstdint>

namespace equilo {

struct MatchOutcome {
    std::int32_t result = -1;
    std::int32_t caughtCount = 0;
    std::int32_t matchScore = 0;
    bool debugVictory = false;
};

} // namespace equilo
