// SPDX-License-Identifier: GPL-3.0-or-later
// A replay holds for the rules that played it, not for the program version
// that recorded it: one saved by the game's headless runner is checked by
// this program, which is the game with another program version.

#include "gamewindow/ReplayCheck.h"
#include "world/ReplayFile.h"
#include "world/RulesVersion.h"
#include "world/Version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace equilo {
namespace {

// Runs the command through the shell and returns what it wrote to standard output; its exit status
// is not reported. If the pipe can't be opened the result is empty, which the caller's prefix
// check then rejects.
std::string output(const std::string &command)
{
    std::string text;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char buffer[512];
    // fread returns 0 at the end of the output, which ends the loop. A short read appends just the
    // n bytes it delivered.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

TEST(OtherProgramVersion, AReplayOfThisBuildIsCheckedByABuildOfAnotherVersion)
{
    // Makes sure the replaced version is the one linked in; without it both programs could share a
    // version and the test would prove nothing.
    ASSERT_EQ(programVersion, "99.0.0");
    const std::string sim = EQUILO_SIM;
    const std::string recordedBy = output("'" + sim + "' --version");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    ASSERT_EQ(recordedBy.rfind("equilo-sim ", 0), 0u) << recordedBy;
    ASSERT_NE(recordedBy, "equilo-sim 99.0.0\n");

    const std::string levels = EQUILO_LEVELS_DIR;
    // The process id keeps test programs running at the same time from writing the same file.
    const std::string path = ::testing::TempDir() + "other-version-" + std::to_string(::getpid()) +
                             ".eqr";
    // One run plays a level file with scripted keys, the other a random town. The second string is
    // built explicitly because the braced list needs a single element type.
    for (const std::string &played :
         {"--seed 14 --keys '" + levels + "/01-square.keys' '" + levels + "/01-square.eqv'",
          std::string("--random --seed 3 --ticks 300")}) {
        SCOPED_TRACE(played);
        ASSERT_EQ(std::system(
                      ("'" + sim + "' --save-replay '" + path + "' " + played + " > /dev/null").c_str()),
                  0);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const ReplayParse parse = parseReplay(text.str());
        ASSERT_EQ(parse.error, ReplayParseError::None) << parse.detail;
        EXPECT_EQ(parse.replay.rulesVersion, currentRulesText());
        // Cuts the bare version out of the output: the prefix is 11 characters and the newline one
        // more, so "equilo-sim 1.2.3\n" with its 17 characters leaves 5, "1.2.3".
        EXPECT_EQ(text.str().find(
                      recordedBy.substr(std::string("equilo-sim ").size(), recordedBy.size() - 12)),
                  std::string::npos)
            << "the replay names the program version that recorded it";
        const ReplayVerdict verdict = checkReplay(parse.replay);
        EXPECT_TRUE(verdict.holds) << verdict.mismatch;
        std::remove(path.c_str());
    }
}

// The replays written before the rules had their own number name the
// program version that recorded them: 0.2.1 played the rules of version 1.
TEST(OtherProgramVersion, AReplayNamingProgramVersion021IsOfRulesVersionOne)
{
    const std::string sim = EQUILO_SIM;
    const std::string levels = EQUILO_LEVELS_DIR;
    const std::string path = ::testing::TempDir() + "old-rules-" + std::to_string(::getpid()) + ".eqr";
    ASSERT_EQ(std::system(("'" + sim + "' --save-replay '" + path + "' --seed 14 --keys '" + levels +
                           "/01-square.keys' '" + levels + "/01-square.eqv' > /dev/null")
                              .c_str()),
              0);
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    std::string old = text.str();
    // The newlines on both sides make the search match a whole line. It must be found before the
    // replacement, since replace() throws when given npos as its position.
    const std::string line = "\nrules " + currentRulesText() + "\n";
    ASSERT_NE(old.find(line), std::string::npos);
    old.replace(old.find(line), line.size(), "\nrules 0.2.1\n");
    ReplayParse parse = parseReplay(old);
    ASSERT_EQ(parse.error, ReplayParseError::None) << parse.detail;
    EXPECT_EQ(parse.replay.rulesVersion, "0.2.1");
    EXPECT_TRUE(checkReplay(parse.replay).holds);
    // Only the version changes in a replay that has just held, so the mismatch can come from
    // nothing else. The expected message spells out 1 as the match's own rules version, so it has
    // to follow when that number changes.
    parse.replay.rulesVersion = "0.2.2";
    EXPECT_EQ(checkReplay(parse.replay).mismatch, "rules version: replay says 0.2.2, the match is 1");
}

} // namespace
} // namespace equilo
