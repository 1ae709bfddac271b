// SPDX-License-Identifier: GPL-3.0-or-later
// The box after a finished match, which the machine's own championship and a
// club both show, and which matches count at all.
#include "championship/OutcomeAnnouncement.h"

#include "platform/ScriptedToolkit.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

TEST(OutcomeAnnouncement, EachResultHasItsBoxAndNoResultHasNone)
{
    struct Case {
        std::int32_t result;
        const char *text; // nullptr: no box
    };
    const Case cases[] = {
        {0, "ПОБЕДА"}, {1, "Поражение"}, {2, "Трибунал"}, {-1, nullptr}, {3, nullptr},
    };
    for (const Case &c : cases) {
        ScriptedToolkit toolkit;
        announceOutcome(toolkit, c.result);
        if (!c.text) {
            EXPECT_TRUE(toolkit.boxes.empty()) << c.result;
            continue;
        }
        ASSERT_EQ(toolkit.boxes.size(), 1u) << c.result;
        EXPECT_EQ(toolkit.boxes[0].text, c.text);
        EXPECT_EQ(toolkit.boxes[0].caption, "Исход матча");
        EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::None);
    }
}

TEST(OutcomeAnnouncement, AForcedVictoryAndAnEmptyLevelNeverCount)
{
    EXPECT_TRUE(outcomeCounts(MatchOutcome{0, 3, 100}));
    EXPECT_TRUE(outcomeCounts(MatchOutcome{-1}));
    EXPECT_FALSE(outcomeCounts(MatchOutcome{0, 3, 100, /*debugVictory=*/true}));
    EXPECT_FALSE(outcomeCounts(MatchOutcome{0, 0, 100, false, /*nothingToCatch=*/true}));
}

} // namespace
} // namespace equilo::test
