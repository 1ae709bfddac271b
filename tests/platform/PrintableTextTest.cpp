// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile text for a terminal: what would act on it, or is no UTF-8, is
// escaped byte by byte; every other character, Russian included, stays.
#include "platform/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace equilo {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldActOnAndNothingElse)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"/home/вася/уровень 1.eqv", "/home/вася/уровень 1.eqv"},
        {"a\\b 'c' \"d\" ~", "a\\b 'c' \"d\" ~"},
        {"red\x1b[31m", "red\\x1b[31m"},
        {"two\nlines\r\t\x7f", "two\\x0alines\\x0d\\x09\\x7f"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"c1 \xc2\x9b"
         "2J",
         "c1 \\xc2\\x9b2J"}, // CSI as a C1 control
        {"bidi \xe2\x80\xae"
         "gpj.exe",
         "bidi \\xe2\\x80\\xaegpj.exe"}, // right-to-left override
        {"isolate \xe2\x81\xa6x\xe2\x81\xa9", "isolate \\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
        {"lone \xff \x9b \xd0", "lone \\xff \\x9b \\xd0"}, // no UTF-8
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
        {"emoji \xf0\x9f\x98\x80", "emoji \xf0\x9f\x98\x80"},
        {"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(printableText(c.text), c.shown);
        // Already printable text comes back the same.
        EXPECT_EQ(printableText(c.shown), c.shown);
    }
}

} // namespace
} // namespace equilo
