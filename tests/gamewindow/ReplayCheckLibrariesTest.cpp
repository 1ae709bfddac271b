// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a replay, as the club's verifier does, plays the match with no
// window: it makes no Qt application, so neither a platform plugin nor the
// fonts (and fontconfig) are loaded. A program of its own, so that no other
// test has made an application first.
#include "gamewindow/HeadlessMatch.h"
#include "gamewindow/ReplayCheck.h"
#include "platform/Fonts.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace equilo::test {
namespace {

// The player and a red circle touching him: a victory in the second tick.
const char *kCatchLevel = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                          "0 100 100\n1 125 110\n0 4\n";

std::string mappedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::ostringstream text;
    text << maps.rdbuf();
    return text.str();
}

TEST(ReplayCheckLibraries, PlayingAndCheckingAReplayLoadNoPlatformAndNoFonts)
{
    const std::string levelPath = ::testing::TempDir() + "replay-check-libraries.eqv";
    std::ofstream(levelPath, std::ios::binary) << kCatchLevel;
    HeadlessMatch match;
    match.levelPath = levelPath;
    match.seed = 11;
    // Drawn, as equilo-sim plays a trace: the frame's texts keep their cells.
    const HeadlessOutcome outcome = playHeadless(headlessCatalogue(), headlessPictures(), match);
    ASSERT_TRUE(outcome.replay);
    ASSERT_EQ(outcome.replay->match.result, MatchResult::Victory);

    const ReplayVerdict verdict = checkReplay(*outcome.replay);
    EXPECT_TRUE(verdict.holds) << verdict.mismatch;

    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(textRenderingAvailable());
    const std::string maps = mappedFiles();
    ASSERT_NE(maps.find("libQt6Core"), std::string::npos) << "no maps to read";
    EXPECT_EQ(maps.find("/platforms/"), std::string::npos) << maps;
    for (const char *font : {".ttf", ".otf", ".pfb"})
        EXPECT_EQ(maps.find(font), std::string::npos) << maps;
}

} // namespace
} // namespace equilo::test
