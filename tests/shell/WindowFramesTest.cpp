// SPDX-License-Identifier: GPL-3.0-or-later
// The real game window against the headless runner: over a random town's
// first 300 ticks, with the player steering and zooming, the window's own
// surface and what it put on the screen are, after every tick, the very
// frame that equilo-sim --frames writes for the same town and keys.
#include "TestApplication.h"
#include "gamewindow/HeadlessMatch.h"
#include "shell/GameWindow.h"
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace equilo::test {
namespace {

void application() { equilo::testing::ensureTestApplication(); }

constexpr int kTicks = 300;

// Keys pressed just before their tick: up to the view's top edge and past
// it (a page change), across, and a zoom out and back in.
struct TimedKey {
    std::int64_t tick;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code; // the same key as the replay and the key script name it
};
const TimedKey kKeys[] = {
    {5, Qt::Key_Up, {}, 38},
    {6, Qt::Key_Up, {}, 38},
    {7, Qt::Key_Up, {}, 38},
    {30, Qt::Key_Left, {}, 37},
    {31, Qt::Key_Left, {}, 37},
    {60, Qt::Key_Right, {}, 39},
    {61, Qt::Key_Right, {}, 39},
    {62, Qt::Key_Right, {}, 39},
    {90, Qt::Key_Down, {}, 40},
    {120, Qt::Key_Minus, Qt::KeypadModifier, 109},
    {150, Qt::Key_Up, {}, 38},
    {151, Qt::Key_Up, {}, 38},
    {180, Qt::Key_Plus, Qt::KeypadModifier, 107},
    {210, Qt::Key_Left, {}, 37},
    {240, Qt::Key_Down, {}, 40},
    {241, Qt::Key_Down, {}, 40},
};

// The runner's frames: after the first paint (tick 0) and after every tick.
std::map<std::int64_t, Surface> runnerFrames(std::int64_t seed)
{
    HeadlessMatch match;
    match.randomTown = true;
    match.seed = seed;
    match.maxTicks = kTicks;
    for (const TimedKey &key : kKeys)
        match.keys.push_back({key.tick, key.code});
    std::map<std::int64_t, Surface> frames;
    match.afterTick = [&frames](const MatchSession &core, std::int64_t tick) {
        frames[tick] = core.window;
    };
    playHeadless(testCatalogue(), testPictures(), match);
    return frames;
}

// The part of the screen grab where the window shows its surface, back at
// the surface's own size (each surface pixel is a scale x scale square).
Surface surfaceOnScreen(const QImage &grab, const ScreenFit &fit)
{
    Surface shown(fit.pictureWidth, fit.pictureHeight);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(fit.left + x * fit.scale, fit.top + y * fit.scale);
            const QRgb c = grab.rect().contains(at) ? grab.pixel(at) : qRgb(255, 0, 255);
            shown.setPixel(x, y, rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    return shown;
}

// Empty when equal, else how many pixels differ and where.
std::string difference(const Surface &got, const Surface &want)
{
    if (got == want)
        return {};
    if (got.width() != want.width() || got.height() != want.height())
        return "sizes differ";
    int count = 0, left = got.width(), top = got.height(), right = -1, bottom = -1;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y)) {
                ++count;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    std::ostringstream out;
    out << count << " pixels differ within (" << left << ", " << top << ") .. (" << right << ", "
        << bottom << ")";
    return out.str();
}

struct WindowSnapshot {
    Surface surface;
    Surface screen;
};

// Plays the town in the real dialog, its timer made fast, and keeps after
// every tick (once the window has painted what the tick changed) its
// surface and what the screen shows of it.
std::map<std::int64_t, WindowSnapshot> windowFrames(std::int64_t seed, bool fullscreen)
{
    ScriptedToolkit toolkit;
    toolkit.calendar = seed;
    GameWindow dialog(testCatalogue(), testPictures(), toolkit);
    MatchSession &core = dialog.core();
    core.state.run.editorMode = false;
    core.state.run.loadFromFile = false;
    auto *timer = dialog.findChild<QTimer *>(QStringLiteral("tickTimer"));
    EXPECT_NE(timer, nullptr);
    std::map<std::int64_t, WindowSnapshot> frames;
    if (!timer)
        return frames;

    auto snapshot = [&] {
        QApplication::processEvents(); // the paint of what the tick drew
        const QImage grab = dialog.screen()->grabWindow(dialog.winId()).toImage();
        frames[core.ticksPlayed()] = {core.window, surfaceOnScreen(grab, dialog.surfaceFit())};
    };
    // After the dialog's own handler: the tick and its copy to the screen.
    QObject::connect(timer, &QTimer::timeout, &dialog, [&] {
        if (frames.count(core.ticksPlayed()))
            return;
        snapshot();
        const std::int64_t next = core.ticksPlayed() + 1;
        if (next > kTicks || core.state.tally.matchOver) {
            dialog.reject();
            return;
        }
        for (const TimedKey &key : kKeys)
            if (key.tick == next) {
                QKeyEvent press(QEvent::KeyPress, key.qtKey, key.modifiers);
                QApplication::sendEvent(&dialog, &press);
            }
    });
    // The run's start is queued from the show: the frame of tick 0 follows
    // it, well before the first tick, and then the ticks come fast.
    std::function<void()> firstFrame = [&] {
        if (!core.levelReady()) {
            QTimer::singleShot(0, &dialog, firstFrame);
            return;
        }
        if (fullscreen)
            dialog.toggleFullscreen();
        snapshot();
        timer->setInterval(1);
    };
    QTimer::singleShot(0, &dialog, firstFrame);
    QTimer::singleShot(60'000, &dialog, [&] { dialog.reject(); }); // never hang
    dialog.exec();
    return frames;
}

TEST(WindowFrames, TheWindowShowsTheRunnersFrameAfterEveryTick)
{
    application();
    // Grey stand-ins would hide a stale picture on a picture.
    ASSERT_TRUE(testCatalogue().missingBitmaps.empty()) << "the game's own pictures";
    for (const bool fullscreen : {false, true}) {
        for (const std::int64_t seed : {3LL, 1798992542LL}) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (fullscreen ? ", fullscreen" : ""));
            const std::map<std::int64_t, Surface> want = runnerFrames(seed);
            const std::map<std::int64_t, WindowSnapshot> got = windowFrames(seed, fullscreen);
            ASSERT_EQ(got.size(), want.size()) << "the window ran as many ticks as the runner";
            for (const auto &[tick, frame] : want) {
                const auto it = got.find(tick);
                ASSERT_NE(it, got.end()) << "tick " << tick;
                const std::string onSurface = difference(it->second.surface, frame);
                ASSERT_EQ(onSurface, "") << "the window's surface after tick " << tick;
                const std::string onScreen = difference(it->second.screen, frame);
                ASSERT_EQ(onScreen, "") << "the screen after tick " << tick;
            }
        }
    }
}

} // namespace
} // namespace equilo::test
