// SPDX-License-Identifier: GPL-3.0-or-later
// The box after a finished match, which the machine's own championship and a
// club both show, and which matches count at all.
#include "championship/OutcomeAnnouncement.h"

#include "platform/ScriptedToolkit.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

// Checks announceOutcome through the boxes a ScriptedToolkit collects, and outcomeCounts on
// matches built by hand. The two are tested apart: the first sees only the result, the second the
// whole match with its flags.
TEST(OutcomeAnnouncement, EachResultHasItsBoxAndNoResultHasNone)
{
    struct Case {
        MatchResult result;
        const char *text; // nullptr: no box
    };
    const Case cases[] = {
        {MatchResult::Victory, "ПОБЕДА"},
        {MatchResult::Defeat, "Поражение"},
        {MatchResult::Tribunal, "Трибунал"},
        {MatchResult::None, nullptr},
    };
    for (const Case &c : cases) {
        // A new toolkit for each result, so the count of boxes belongs to that result alone.
        ScriptedToolkit toolkit;
        announceOutcome(toolkit, c.result);
        // With no box expected, the checks below would have no first element to look at.
        if (!c.text) {
            EXPECT_TRUE(toolkit.boxes.empty()) << storedMatchResult(c.result);
            continue;
        }
        ASSERT_EQ(toolkit.boxes.size(), 1u) << storedMatchResult(c.result);
        EXPECT_EQ(toolkit.boxes[0].text, c.text);
        EXPECT_EQ(toolkit.boxes[0].caption, "Исход матча");
        EXPECT_EQ(toolkit.boxes[0].icon, BoxIcon::None);
    }
}

TEST(OutcomeAnnouncement, AForcedVictoryAndAnEmptyLevelNeverCount)
{
    // Caught and score are the same in every match, so a different answer can come only from the
    // result or the two flags.
    const auto match = [](MatchResult result, bool debugVictory, bool nothingToCatch) {
        FinishedMatch m;
        m.result = result;
        m.caught = 3;
        m.score = 100;
        m.debugVictory = debugVictory;
        m.nothingToCatch = nothingToCatch;
        return m;
    };
    EXPECT_TRUE(outcomeCounts(match(MatchResult::Victory, false, false)));
    EXPECT_TRUE(outcomeCounts(match(MatchResult::None, false, false)));
    EXPECT_FALSE(outcomeCounts(match(MatchResult::Victory, /*debugVictory=*/true, false)));
    EXPECT_FALSE(outcomeCounts(match(MatchResult::Victory, false, /*nothingToCatch=*/true)));
}

} // namespace
} // namespace equilo::test
