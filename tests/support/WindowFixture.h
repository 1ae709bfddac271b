// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the game window tests: a host that records the timer and
// close requests, and a game window run on a level text written to a
// temporary file, with a scripted toolkit.

#include "gamewindow/MatchSession.h"
#include "platform/ScriptedToolkit.h"
#include "render/WindowPictures.h"
#include "tests/support/MatchFixture.h"
#include "world/Catalogue.h"

#include <cstdint>
#include <string>

namespace equilo::test {

const ObjectCatalogue &testCatalogue();
const WindowPictures &testPictures();

// Writes text to a new file in the test's temporary folder; returns its path.
std::string writeTempFile(const std::string &text);

class RecordingHost : public GameWindowHost {
public:
    void setTimerEnabled(bool enabled) override
    {
        timerOn = enabled;
        ++timerSwitches;
    }
    void requestClose() override { ++closeRequests; }

    bool timerOn = false;
    int timerSwitches = 0;
    int closeRequests = 0;
};

// One showing of the game window, driven by hand like the toolkit would.
class WindowRun {
public:
    WindowRun();

    // Shows the window and begins the run on the level text.
    void startOnLevel(const std::string &levelText, std::int64_t seed = 0);
    void startRandom(std::int64_t seed);
    void startEditor();
    // Player at (100, 100) and a red circle at (125, 110) touching him, both
    // standing still: the circle is caught on the second tick.
    void startOnStillCatch();
    // Show and the run's start with whatever editorMode / loadFromFile / levelPath hold.
    void showAndBegin();

    // One timer event, 100 ms after the previous one.
    void tick();
    void ticks(int n);
    void key(MatchCommand command) { core.command(command); }
    // Runs finishRun when a close was asked for and not yet done.
    bool closeIfAsked();

    Subject &player() { return core.state.level.subjectStorage[0]; }
    Subject &subject(int i) { return core.state.level.subjectStorage[std::size_t(i)]; }

    ScriptedToolkit toolkit;
    RecordingHost host;
    MatchSession core;
    bool closed = false;
    int closesHandled = 0;
};

} // namespace equilo::test
