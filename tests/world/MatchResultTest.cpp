// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/MatchResult.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace equilo {
namespace {

// Files and stores keep -1..2; those numbers must keep naming the same
// results, and nothing else may pass for one.
TEST(MatchResultTest, StoredNumbersNameTheSameResultsAndNothingElse)
{
    struct Case {
        std::int64_t stored;
        std::optional<MatchResult> result;
    };
    const Case cases[] = {
        {-1, MatchResult::None},   {0, MatchResult::Victory},
        {1, MatchResult::Defeat},  {2, MatchResult::Tribunal},
        {-2, std::nullopt},        {3, std::nullopt},
        {7, std::nullopt},         {INT64_MIN, std::nullopt},
        {INT64_MAX, std::nullopt}, {std::int64_t(1) << 32, std::nullopt}, // 0 once cut to 32 bits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(matchResultFromStored(c.stored), c.result);
        if (c.result) {
            EXPECT_EQ(storedMatchResult(*c.result), c.stored);
        }
    }
}

} // namespace
} // namespace equilo
