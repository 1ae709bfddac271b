// The OpenAL player on OpenAL Soft's null output, which mixes in real time
// without a sound card: cues really start, and a new cue cuts off the old one.

#include "platform/OpenAlCuePlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Chosen before OpenAL first reads its configuration, at program start.
const bool nullOutputChosen = [] { return ::setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

TEST(OpenAlCuePlayerOnNullOutput, ANewCueCutsOffTheOnePlaying)
{
    ASSERT_TRUE(nullOutputChosen);
    equilo::OpenAlCuePlayer player;
    player.play("login");
    ASSERT_TRUE(player.deviceOpen());
    EXPECT_TRUE(player.isPlaying("login"));
    player.play("TURN");
    EXPECT_TRUE(player.isPlaying("turn"));
    EXPECT_FALSE(player.isPlaying("login"));
    player.play("no-such-cue"); // ignored: the current cue keeps playing
    EXPECT_TRUE(player.isPlaying("turn"));
}

TEST(OpenAlCuePlayerOnNullOutput, EveryCueIsLoadedAndStarts)
{
    equilo::OpenAlCuePlayer player;
    for (const char *name : {"boom", "turn", "capture", "dog", "victory", "login"}) {
        player.play(name);
        EXPECT_TRUE(player.isPlaying(name)) << name;
    }
}

} // namespace
