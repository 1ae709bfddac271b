// SPDX-License-Identifier: GPL-3.0-or-later
// A level's identity is the town as read: the same town however its file is
// spelled, another town for any change that is played.
#include "championship/LevelIdentity.h"

#include "tests/support/WorldTestSupport.h"
#include "world/LevelReader.h"
#include "world/LevelWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace equilo {
namespace {

// Feeds levelIdentity with level files read as raw bytes and with copies edited in memory. Each
// test builds its texts with shippedLevel or by hand, alters some with replaced, and compares the
// optionals that identityOf returns. Two empty optionals compare equal, so the tests also check
// that an identity exists wherever an equality alone could pass for nothing.
std::string shippedLevel(const char *name)
{
    std::ifstream file(std::string(EQUILO_LEVELS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The search resumes after the inserted text, so turning "\n" into "\r\n" does not find its own
// "\n" again. A text without a match comes back unchanged; an empty from would never end.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::optional<LevelIdentity> identityOf(const std::string &bytes)
{
    return levelIdentity(bytes, testing::catalogue());
}

TEST(LevelIdentityTest, OneTownHoweverItsFileIsSpelled)
{
    const std::string square = shippedLevel("01-square.eqv");
    const std::optional<LevelIdentity> identity = identityOf(square);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->size(), 64u);
    EXPECT_EQ(identity->find_first_not_of("0123456789abcdef"), std::string::npos);
    // Spare bytes at the end, CRLF line ends, wider gaps and a blank before each line end must not
    // reach the identity.
    for (const std::string &spelling :
         {square + "0 0 0 spare bytes after the last record\n", replaced(square, "\n", "\r\n"),
          replaced(square, " ", "   "), replaced(square, "\n", " \n")})
        EXPECT_EQ(identityOf(spelling), identity) << spelling;
}

TEST(LevelIdentityTest, AnyPlayedChangeIsAnotherTown)
{
    const std::string square = shippedLevel("01-square.eqv");
    const std::optional<LevelIdentity> identity = identityOf(square);
    ASSERT_TRUE(identity.has_value());
    // An obstacle moved by one unit, one grenade more, another town.
    for (const std::string &other :
         {replaced(square, "\n14 574 249\n", "\n14 575 249\n"), replaced(square, "\n0 4\n", "\n0 5\n"),
          shippedLevel("02-street.eqv")}) {
        // If the shipped file no longer held the edited line, replaced would change nothing; this
        // stops the test there.
        ASSERT_NE(other, square);
        const std::optional<LevelIdentity> otherIdentity = identityOf(other);
        // An edit the reader refuses would differ from the identity merely by having none.
        ASSERT_TRUE(otherIdentity.has_value()) << other;
        EXPECT_NE(otherIdentity, identity) << other;
    }
}

TEST(LevelIdentityTest, TheOlderLayoutIsTheTownItShowsInTheGameWindow)
{
    const std::string older = "2 1 2 1\n0 55 130\n31 5 100\n42 10 110\n0 20 120\n1 45 140\n0 3\n";
    MatchState state = testing::standardState();
    ASSERT_TRUE(readLevelFromBytes(state, testing::catalogue(), older, 1).ok);
    const std::optional<std::string> versioned = levelText(state, testing::catalogue());
    ASSERT_TRUE(versioned.has_value());
    // The rewritten text must differ from the older one, or the comparison below would set a text
    // against itself.
    ASSERT_NE(*versioned, older);
    EXPECT_EQ(identityOf(older), identityOf(*versioned));
    // Rules out that both sides above were equal because both were empty.
    EXPECT_TRUE(identityOf(older).has_value());
}

TEST(LevelIdentityTest, WhatTheGameRefusesHasNoIdentity)
{
    // The last text is a shipped level with one line altered. It needs no check that the edit took
    // hold: an unedited level has an identity and would fail the expectation.
    for (const std::string &refused :
         {std::string(), std::string("garbage"), std::string("0 0 2\n0 0 622 273\n0 0\n3 10 4 2\n"),
          replaced(shippedLevel("01-square.eqv"), "0 0 2\n", "0 9 9\n")})
        EXPECT_FALSE(identityOf(refused).has_value()) << refused;
}

} // namespace
} // namespace equilo
