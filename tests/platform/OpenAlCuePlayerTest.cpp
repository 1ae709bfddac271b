// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenAL player must be harmless wherever it runs: on a machine without a
// sound device (like the test machines) every call returns and nothing breaks;
// with a device, cues replace one another.

#include "platform/OpenAlCuePlayer.h"

#include "tests/support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// As the game does, before OpenAL first reads its configuration.
const bool quieted = [] {
    ::unsetenv("ALSOFT_LOGLEVEL");
    ::unsetenv("ALSOFT_CONF");
    equilo::OpenAlCuePlayer::quietSoundLibraries();
    return true;
}();

TEST(OpenAlCuePlayer, TheSoundLibrariesLogNothingAndStartNoSoundServer)
{
    ASSERT_TRUE(quieted);
    ASSERT_NE(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
    ASSERT_NE(std::getenv("ALSOFT_CONF"), nullptr);
    std::ifstream conf(std::getenv("ALSOFT_CONF"));
    const std::string text{std::istreambuf_iterator<char>(conf), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "[pulse]\nspawn-server = false\n");

    // The terminal gets at most the player's one line, and that one exactly
    // when there is no device.
    bool open = false;
    const std::optional<std::string> said = equilo::testing::capturedStderr([&] {
        equilo::OpenAlCuePlayer player;
        player.waitUntilStarted();
        open = player.deviceOpen();
    });
    ASSERT_TRUE(said);
    EXPECT_EQ(*said, open ? "" : "equilo: звуковое устройство не найдено, игра идёт без звука\n");
}

TEST(OpenAlCuePlayer, PlaysEveryCueInTurnAndIgnoresUnknownNames)
{
    equilo::OpenAlCuePlayer player;
    // Asked for while the device may still be opening, and after: once it
    // has started, each known cue (whatever its case) is the one sounding,
    // when there is a device, and an unknown name leaves it sounding.
    for (int round = 0; round < 3; ++round) {
        const bool started = round > 0;
        const bool open = player.deviceOpen();
        for (const char *name : {"boom", "turn", "capture", "dog", "victory", "login", "BOOM", "Login",
                                 "", "no-such-cue"}) {
            player.play(name);
            if (started) {
                EXPECT_EQ(player.isPlaying(name), open && *name && std::string(name) != "no-such-cue")
                    << name;
            }
        }
        EXPECT_FALSE(player.isPlaying("no-such-cue"));
        if (started) {
            EXPECT_EQ(player.isPlaying("login"), open) << "the last known cue still sounds";
        }
        player.waitUntilStarted();
    }
}

TEST(OpenAlCuePlayer, ManyQuickCuesAndDestructionWhilePlayingOrStarting)
{
    for (int players = 0; players < 4; ++players) {
        equilo::OpenAlCuePlayer player;
        if (players % 2)
            player.waitUntilStarted(); // else destroyed while it may still be starting
        const bool open = player.deviceOpen();
        for (int i = 0; i < 200; ++i)
            player.play(i % 2 ? "capture" : "dog");
        // Each cue cut off the one before: the last one sounds, once the
        // device was open before the cues began.
        EXPECT_FALSE(player.isPlaying("dog"));
        if (open) {
            EXPECT_TRUE(player.isPlaying("capture"));
        }
        // Destroyed with a cue still playing.
    }
}

// The windows learn once the start-up has ended whether anything can be
// heard: told once, told at once when asking late, and never "missing"
// while the start-up has not ended.
TEST(OpenAlCuePlayer, TellsOnceItsStartUpHasEndedWhetherTheDeviceOpened)
{
    std::atomic<int> told{0};
    std::atomic<bool> toldOpen{false};
    equilo::OpenAlCuePlayer player(equilo::OpenAlCuePlayer::StartOnDemand{});
    player.whenStarted([&](bool open) {
        toldOpen = open;
        ++told;
    });
    EXPECT_FALSE(player.deviceMissing()) << "not started: it may still sound";
    player.startDevice();
    player.waitUntilStarted();
    // The start-up's thread tells just after it lets the waiters go.
    for (int i = 0; i < 5000 && told == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toldOpen, player.deviceOpen());
    EXPECT_EQ(player.deviceMissing(), !player.deviceOpen());

    bool late = !player.deviceOpen();
    player.whenStarted([&](bool open) { late = open; });
    EXPECT_EQ(late, player.deviceOpen()) << "asked after the end: told at once";
    player.startDevice();
    EXPECT_EQ(told, 1);
}

} // namespace
