// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WindowFixture.h"

#include "gamewindow/HeadlessMatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace equilo::test {

// Drives a MatchSession by hand through one showing of the window. A start function leaves its run
// request with the core, then showAndBegin() calls startRun and beginRun in that order. tick()
// moves the scripted clock before the core, and closeIfAsked() finishes the run after the host has
// counted a close request.
const ObjectCatalogue &testCatalogue() { return headlessCatalogue(); }

const WindowPictures &testPictures() { return headlessPictures(); }

std::string writeTempFile(const std::string &text)
{
    // Keeps names apart when one test writes several files. There must be a running test, since
    // its info is null otherwise.
    static std::atomic<int> counter{0};
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = ::testing::TempDir() + "match-" + info->test_suite_name() + "-" +
                             info->name() + "-" + std::to_string(counter++) + ".eqv";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

WindowRun::WindowRun() : core(testCatalogue(), testPictures(), toolkit, host) {}

void WindowRun::startOnLevel(const std::string &levelText, std::int64_t seed)
{
    toolkit.calendar = seed;
    core.requestRun(RunRequest::playFile(writeTempFile(levelText)));
    showAndBegin();
}

void WindowRun::startRandom(std::int64_t seed)
{
    toolkit.calendar = seed;
    core.requestRun(RunRequest::playRandom());
    showAndBegin();
}

void WindowRun::startOnStillCatch()
{
    startOnLevel("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                 "0 100 100\n1 125 110\n0 4\n");
    // Done after the run has begun, so it overrides any speed the start gave them.
    player().vx = player().vy = 0;
    subject(1).vx = subject(1).vy = 0;
}

void WindowRun::startEditor()
{
    core.requestRun(RunRequest::editNew());
    showAndBegin();
}

void WindowRun::showAndBegin()
{
    closed = false;
    core.startRun();
    core.beginRun();
}

void WindowRun::tick()
{
    toolkit.clockMs += 100;
    core.tick();
}

void WindowRun::ticks(int n)
{
    for (int i = 0; i < n; ++i)
        tick();
}

bool WindowRun::closeIfAsked()
{
    // Several requests since the last call lead to one finishRun: with 2 counted and 0 handled it
    // runs once, and the next call returns false.
    if (host.closeRequests == closesHandled)
        return false;
    closesHandled = host.closeRequests;
    core.finishRun();
    closed = true;
    return true;
}

} // namespace equilo::test
