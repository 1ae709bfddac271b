// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenAL player on OpenAL Soft's null output, which mixes in real time
// without a sound card: cues really start, and a new cue cuts off the old one.

#include "platform/OpenAlCuePlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

namespace {

// Chosen before OpenAL first reads its configuration, at program start.
const bool nullOutputChosen = [] { return ::setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

TEST(OpenAlCuePlayerOnNullOutput, ANewCueCutsOffTheOnePlaying)
{
    ASSERT_TRUE(nullOutputChosen);
    equilo::OpenAlCuePlayer player;
    player.waitUntilStarted();
    ASSERT_TRUE(player.deviceOpen());
    player.play("login");
    EXPECT_TRUE(player.isPlaying("login"));
    player.play("TURN");
    EXPECT_TRUE(player.isPlaying("turn"));
    EXPECT_FALSE(player.isPlaying("login"));
    player.play("no-such-cue"); // ignored: the current cue keeps playing
    EXPECT_TRUE(player.isPlaying("turn"));
}

TEST(OpenAlCuePlayerOnNullOutput, OnDemandTheDeviceOpensAtTheFirstCueOrWhenAskedFor)
{
    for (const bool byCue : {true, false}) {
        SCOPED_TRACE(byCue);
        equilo::OpenAlCuePlayer player(equilo::OpenAlCuePlayer::StartOnDemand{});
        // The null output opens in a moment once asked for; nothing asks
        // yet. A player that starts at once, made after this one, shows
        // when that moment has passed.
        {
            equilo::OpenAlCuePlayer eager;
            eager.waitUntilStarted();
            ASSERT_TRUE(eager.deviceOpen());
        }
        EXPECT_FALSE(player.deviceOpen());
        if (byCue) {
            player.play("login"); // asks for the device; this cue is dropped
            EXPECT_FALSE(player.isPlaying("login"));
        } else {
            player.startDevice();
        }
        player.waitUntilStarted();
        ASSERT_TRUE(player.deviceOpen());
        player.play("dog");
        EXPECT_TRUE(player.isPlaying("dog"));
    }
}

TEST(OpenAlCuePlayerOnNullOutput, EveryCueIsLoadedAndStarts)
{
    equilo::OpenAlCuePlayer player;
    player.waitUntilStarted();
    for (const char *name : {"boom", "turn", "capture", "dog", "victory", "login"}) {
        player.play(name);
        EXPECT_TRUE(player.isPlaying(name)) << name;
    }
}

TEST(OpenAlCuePlayerOnNullOutput, ACueAskedForDuringTheStartUpIsDroppedNotWaitedFor)
{
    // The start-up is held back until the test lets it go, or, should a cue
    // wait for it, until a watchdog does, so that the test fails, not hangs.
    std::promise<void> letGo;
    std::shared_future<void> gate = letGo.get_future().share();
    std::atomic<bool> letGoByWatchdog{false};
    std::atomic<bool> released{false};
    auto release = [&] {
        if (!released.exchange(true))
            letGo.set_value();
    };
    equilo::OpenAlCuePlayer player([gate] { gate.wait(); });
    std::thread watchdog([&] {
        if (gate.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            letGoByWatchdog = true;
            release();
        }
    });

    player.play("login");
    EXPECT_FALSE(letGoByWatchdog.load()) << "the cue waited for the device";
    EXPECT_FALSE(player.deviceOpen());
    EXPECT_FALSE(player.isPlaying("login"));
    release();
    watchdog.join();

    player.waitUntilStarted();
    ASSERT_TRUE(player.deviceOpen());
    EXPECT_FALSE(player.isPlaying("login")); // dropped, not kept for later
    player.play("turn");
    EXPECT_TRUE(player.isPlaying("turn"));
}

} // namespace
