// SPDX-License-Identifier: GPL-3.0-or-later
// The properties dialog's values: what it shows, what OK makes of the edit
// texts, and the area arithmetic.

#include "editor/LevelProperties.h"

#include <gtest/gtest.h>

#include <variant>

namespace equilo {
namespace {

using Texts = std::array<std::string, kPropertyRowCount>;

Texts textsOf(const LevelPropertyValues &v)
{
    Texts t;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = propertyText(v[i]);
    return t;
}

// These limits bind edited texts only: a value that came with the level may lie outside them and
// is still shown and kept, as the next test checks.
TEST(LevelPropertiesTest, RangesOfTheSpinners)
{
    EXPECT_EQ(kPropertyRows[kAreaLeftRow].minimum, -5000);
    EXPECT_EQ(kPropertyRows[kAreaLeftRow].maximum, 5000);
    EXPECT_EQ(kPropertyRows[kAreaWidthRow].minimum, 50);
    EXPECT_EQ(kPropertyRows[kAreaHeightRow].maximum, 10000);
    EXPECT_EQ(kPropertyRows[kGrenadesRow].maximum, 20);
}

TEST(LevelPropertiesTest, OkWithoutChangesLeavesTheLevelUnchanged)
{
    MatchState state;
    state.level.areaLeft = -6000; // outside its spinner: shown and kept exactly
    state.level.areaTop = 20;
    state.level.areaRight = 7000;
    state.level.areaBottom = 300;
    state.view.pageX = 12345;
    state.view.pageY = -8;
    // The grenades row stands for the stock of slot 0; 99 is above that row's maximum of 20.
    state.level.grenadeSlotStorage.resize(2);
    state.level.grenadeSlotStorage[0].stock = 99;
    const LevelPropertyValues shown = readLevelProperties(state);
    // The rows run left, top, width, height, page x, page y, grenades. The level stores corners,
    // so the sizes are derived: 7000 - (-6000) = 13000 and 300 - 20 = 280.
    EXPECT_EQ(shown, (LevelPropertyValues{-6000, 20, 13000, 280, 12345, -8, 99}));
    const auto accepted = acceptPropertyTexts(shown, textsOf(shown));
    ASSERT_TRUE(std::holds_alternative<LevelPropertyValues>(accepted));
    MatchState after = state;
    applyLevelProperties(after, std::get<LevelPropertyValues>(accepted));
    EXPECT_EQ(after.level.areaLeft, -6000);
    // The right edge is rebuilt from left and width, -6000 + 13000 = 7000, so a width clamped to
    // 10000 on the way would show here as 4000.
    EXPECT_EQ(after.level.areaRight, 7000);
    EXPECT_EQ(after.level.areaBottom, 300);
    EXPECT_EQ(after.view.pageX, 12345);
    EXPECT_EQ(after.level.grenadeSlotStorage[0].stock, 99);
}

TEST(LevelPropertiesTest, EditedTextsAreClampedOrRefused)
{
    // `shown` is the value the field was filled with and `text` what it holds at OK; nullopt means
    // the text is refused, not clamped.
    struct Case {
        int row;
        std::int64_t shown;
        const char *text;
        std::optional<std::int64_t> expected;
    };
    // Whether a row was edited is what decides about clamping: -6000 stays although the minimum is
    // -5000, while -6001 is pulled to -5000. Numbers too long for 64 bits still count as integers
    // and go to the limit on their side. The text must be one decimal integer as a whole, with
    // blanks around it allowed, so "4.5", "1 2" and "0x10" are refused instead of being read up to
    // the first odd character.
    const Case cases[] = {
        {kAreaLeftRow, -6000, "-6000", -6000}, // untouched
        {kAreaLeftRow, -6000, "-6001", -5000}, // edited: clamped
        {kAreaLeftRow, 0, " 17 ", 17},
        {kAreaLeftRow, 0, "+17", 17},
        {kAreaWidthRow, 622, "10", 50},
        {kAreaWidthRow, 622, "99999999999999999999999", 10000},
        {kStartYRow, 0, "-99999999999999999999999", -5000},
        {kGrenadesRow, 4, "21", 20},
        {kGrenadesRow, 4, "-1", 0},
        {kGrenadesRow, 4, "", std::nullopt},
        {kGrenadesRow, 4, "4.5", std::nullopt},
        {kGrenadesRow, 4, "четыре", std::nullopt},
        {kGrenadesRow, 4, "1 2", std::nullopt},
        {kGrenadesRow, 4, "-", std::nullopt},
        {kGrenadesRow, 4, "0x10", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolvePropertyText(c.row, c.shown, c.text), c.expected) << c.text;
}

TEST(LevelPropertiesTest, ANonIntegerTextKeepsTheDialogOpenWithAnExclamation)
{
    const LevelPropertyValues shown = {0, 0, 622, 273, 0, 0, 4};
    Texts texts = textsOf(shown);
    texts[kAreaHeightRow] = "abc";
    const auto accepted = acceptPropertyTexts(shown, texts);
    ASSERT_TRUE(std::holds_alternative<MessageBoxRequest>(accepted));
    const auto &box = std::get<MessageBoxRequest>(accepted);
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    // The box must quote the refused text and name its row, since the player has seven fields to
    // look through.
    EXPECT_NE(box.text.find("abc"), std::string::npos);
    EXPECT_NE(box.text.find("высота"), std::string::npos);
}

TEST(LevelPropertiesTest, AreaArithmeticMovesTheCornerAndKeepsTheSize)
{
    MatchState state;
    state.level.areaRight = 622;
    state.level.areaBottom = 273;
    state.level.grenadeSlotStorage.resize(2);
    LevelPropertyValues shown = readLevelProperties(state);
    Texts texts = textsOf(shown);
    texts[kAreaLeftRow] = "-100";
    texts[kAreaTopRow] = "-100";
    texts[kAreaWidthRow] = "1000";
    texts[kAreaHeightRow] = "800";
    // std::get throws if the texts were refused and a message box came back, so a refusal fails
    // the test here. The new far corner is left + width = -100 + 1000 = 900 and top + height =
    // -100 + 800 = 700.
    applyLevelProperties(state, std::get<LevelPropertyValues>(acceptPropertyTexts(shown, texts)));
    EXPECT_EQ(state.level.areaLeft, -100);
    EXPECT_EQ(state.level.areaTop, -100);
    EXPECT_EQ(state.level.areaRight, 900);
    EXPECT_EQ(state.level.areaBottom, 700);

    // Only the corner: the size stays.
    shown = readLevelProperties(state);
    // The texts are made anew from the level as it now is, so that only the left row differs from
    // what is shown; the width of 1000 then puts the right edge at 300 + 1000 = 1300.
    texts = textsOf(shown);
    texts[kAreaLeftRow] = "300";
    applyLevelProperties(state, std::get<LevelPropertyValues>(acceptPropertyTexts(shown, texts)));
    EXPECT_EQ(state.level.areaLeft, 300);
    EXPECT_EQ(state.level.areaRight, 1300);
}

// The result is length * 10 / screen, rounded to the nearest whole: 50 * 10 / 622 = 0.8 gives 1,
// and 30 * 10 / 622 = 0.48 gives 0. The widest length, 4294967295, times ten no longer fits 32
// bits, so the product needs 64. A screen of zero or less gives 0 and must not reach the division.
TEST(LevelPropertiesTest, SizesInTenthsOfScreens)
{
    struct Case {
        std::int64_t length;
        std::int32_t screen;
        std::int64_t tenths;
    } cases[] = {
        {622, 622, 10},    // the blank level: one screen
        {933, 622, 15},    // a screen and a half
        {50, 622, 1},      // the narrowest area: 0.08, rounded up to a tenth
        {30, 622, 0},      // 0.048 rounds down
        {10000, 273, 366}, // the tallest the dialog takes: 36.63
        {-622, 622, -10},  // a level file's negative size: as negative
        {-933, 622, -15},  // rounded away from zero, as a positive one
        {std::int64_t(INT32_MAX) - INT32_MIN, 622, 69050921}, // the widest a file may bring
        {622, 0, 0},                                          // no screen, no count
        {622, -5, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " of " + std::to_string(c.screen));
        EXPECT_EQ(tenthsOfScreens(c.length, c.screen), c.tenths);
    }
}

TEST(LevelPropertiesTest, AFarCornerBeyondThirtyTwoBitsIsRefused)
{
    MatchState state;
    state.level.areaLeft = 0;
    state.level.areaRight = INT32_MAX; // kept from a file
    state.level.areaBottom = 10;
    // The width shown is 2147483647, far above its maximum, and stays because its text is not
    // edited.
    const LevelPropertyValues shown = readLevelProperties(state);
    Texts texts = textsOf(shown);
    // 100 is a valid left edge by itself, but 100 + 2147483647 does not fit the 32-bit right edge.
    // The check therefore has to look at corner and size together, after each row has passed
    // alone.
    texts[kAreaLeftRow] = "100";
    const auto accepted = acceptPropertyTexts(shown, texts);
    ASSERT_TRUE(std::holds_alternative<MessageBoxRequest>(accepted));
    EXPECT_EQ(std::get<MessageBoxRequest>(accepted).icon, BoxIcon::Warning);
}

} // namespace
} // namespace equilo
