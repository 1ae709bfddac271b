// SPDX-License-Identifier: GPL-3.0-or-later
// The texts seam: the source without a translation, the translation once
// installed, and the numbered values filled in.
#include "platform/Texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

namespace equilo {
namespace {

TEST(Texts, TheSourceUntilATranslationIsInstalled)
{
    EXPECT_EQ(translated("Frame", "Поймал:"), "Поймал:");
    setTextTranslator([](const char *context, const char *source, int n) {
        return std::string(context) + "/" + source + "/" + std::to_string(n);
    });
    EXPECT_EQ(translated("Frame", "Поймал:"), "Frame/Поймал:/-1");
    // A text that counts hands its number to the translation, which picks the form.
    EXPECT_EQ(translated("EndScreens", "Все %n смутьянов", nullptr, 3), "EndScreens/Все %n смутьянов/3");
    setTextTranslator({});
    EXPECT_EQ(translated("Frame", "Поймал:"), "Поймал:");
}

// Without a translation a counting text is its source with the number in
// every %n, as Qt fills it in; other marks stay.
TEST(Texts, ACountingTextWithoutATranslationIsItsSourceWithTheNumber)
{
    const struct {
        const char *source;
        int n;
        const char *shown;
    } cases[] = {
        {"Все %n смутьянов схвачены!  ", 1, "Все 1 смутьянов схвачены!  "},
        {"Все %n смутьянов схвачены!  ", 0, "Все 0 смутьянов схвачены!  "},
        {"%n из %n", -12, "-12 из -12"},
        {"%n%n", 100, "100100"},
        {"%1 and %n", 5, "%1 and 5"},
        {"no number", 7, "no number"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(translated("EndScreens", c.source, nullptr, c.n), c.shown) << c.source;
}

TEST(Texts, AMomentInTheRussianFormUntilALanguageWritesIt)
{
    const std::time_t when = 1797698400; // 2026-12-19 16:40 UTC
    std::tm local{};
    ASSERT_TRUE(::localtime_r(&when, &local));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min);
    EXPECT_EQ(dateTimeText(when), expected);
    setDateTimeWriter([](std::int64_t seconds) { return "at " + std::to_string(seconds); });
    EXPECT_EQ(dateTimeText(when), "at 1797698400");
    setDateTimeWriter({});
    EXPECT_EQ(dateTimeText(when), expected);
}

TEST(Texts, FillInReplacesEachNumberedMark)
{
    const struct {
        const char *text;
        std::initializer_list<std::string> values;
        const char *filled;
    } cases[] = {
        {"Все %1 смутьянов", {"12"}, "Все 12 смутьянов"},
        {"%2, %1", {"a", "b"}, "b, a"},
        {"от %4 до %5", {"", "", "", "-5", "5"}, "от -5 до 5"},
        {"%1%1", {"x"}, "xx"},
        {"%1 stays %1", {"%1"}, "%1 stays %1"}, // a value is never read again
        {"%1 (%2)", {"a%2b", "c"}, "a%2b (c)"},
        {"%1 (%2)", {"a", "b%1"}, "a (b%1)"},
        {"%10 and %1", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "j and a"},
        {"no marks", {"x"}, "no marks"},
        {"%2 missing", {"x"}, "%2 missing"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fillIn(c.text, c.values), c.filled) << c.text;
}

} // namespace
} // namespace equilo
