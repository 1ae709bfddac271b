// The OpenAL player must be harmless wherever it runs: on a machine without a
// sound device (like the test machines) every call returns and nothing breaks;
// with a device, cues replace one another.

#include "platform/OpenAlCuePlayer.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenAlCuePlayer, PlaysEveryCueInTurnAndIgnoresUnknownNames)
{
    equilo::OpenAlCuePlayer player;
    // Asked for while the device may still be opening, and after.
    for (int round = 0; round < 3; ++round) {
        for (const char *name :
             {"boom", "turn", "capture", "dog", "victory", "login", "BOOM", "Login", "", "no-such-cue"})
            player.play(name);
        player.waitUntilStarted();
    }
}

TEST(OpenAlCuePlayer, ManyQuickCuesAndDestructionWhilePlayingOrStarting)
{
    for (int players = 0; players < 4; ++players) {
        equilo::OpenAlCuePlayer player;
        if (players % 2)
            player.waitUntilStarted(); // else destroyed while it may still be starting
        for (int i = 0; i < 200; ++i)
            player.play(i % 2 ? "capture" : "dog");
        // Destroyed with a cue still playing.
    }
}

} // namespace
