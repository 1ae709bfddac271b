// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt game window around the core: keys become virtual-key codes, the
// timer ticks, and a finished match closes the modal dialog with its result.
#include "shell/GameWindow.h"
#include "shell/InterfaceSettings.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

#include "platform/SurfaceImage.h"
#include "shell/KeyNames.h"
#include "shell/SettingsKeeper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace equilo::test {
namespace {

// Kept for the whole process and never destroyed: tearing Qt down among the
// exit handlers crashes in its font cache.
QApplication &application()
{
    static int argc = 1;
    static char name[] = "game-window-test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

TEST(GameWindowDialog, NamesKeysOnceForTheGame)
{
    const struct {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    } cases[] = {
        {Qt::Key_Left, {}, "Left"},
        {Qt::Key_Up, {}, "Up"},
        {Qt::Key_Right, {}, "Right"},
        {Qt::Key_Down, {}, "Down"},
        {Qt::Key_Space, {}, "Space"},
        {Qt::Key_Escape, {}, "Esc"},
        {Qt::Key_Pause, {}, "Pause"},
        {Qt::Key_Plus, Qt::KeypadModifier, "Num+"},
        {Qt::Key_Minus, Qt::KeypadModifier, "Num-"},
        {Qt::Key_Plus, {}, "+"},
        {Qt::Key_Minus, {}, "-"}, // not the zoom keys
        {Qt::Key_Left, Qt::KeypadModifier, "Left"},
        {Qt::Key_A, {}, "A"},
        {Qt::Key_5, {}, "5"},
        {Qt::Key_Return, {}, "Return"},
        {Qt::Key_F1, {}, "F1"},
        {Qt::Key_F12, {}, "F12"},
        {Qt::Key_F13, {}, ""}, // beyond the keyboards the game knows
        {Qt::Key_F35, {}, ""},
        {Qt::Key_P, {}, "P"},
        // Russian layout: the letter on the P key is P; on the Q key, Q.
        {0x0417, {}, "P"},
        {0x0419, {}, "Q"},
        {0x0416, {}, ""}, // a punctuation key in the Latin layout
        {0x042F /* Я */, Qt::ControlModifier, "Z"},
        {0x041D /* Н */, {}, "Y"},
        {0x0401 /* Ё */, {}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bindingKeyName(c.qtKey, c.modifiers), c.name) << c.qtKey;
}

TEST(GameWindowDialog, PlaysAMatchToItsEndAndClosesOnAKey)
{
    application();
    ScriptedToolkit toolkit;
    GameWindow dialog(testCatalogue(), testPictures(), toolkit);
    MatchSession &core = dialog.core();
    // A level with no red circles ends in victory at the first tick.
    core.requestRun(
        RunRequest::playFile(writeTempFile("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                           "0 100 100\n2 300 150\n0 4\n")));
    bool sawEnd = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!core.matchOver())
            return;
        sawEnd = true;
        poll.stop();
        // Arrows are swallowed on the end screen; another key closes.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &left);
        EXPECT_TRUE(dialog.isVisible());
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &space);
    });
    poll.start();
    QTimer::singleShot(10'000, &dialog, [&] { dialog.reject(); }); // never hang
    dialog.exec();
    for (const auto &box : toolkit.boxes)
        ADD_FAILURE() << "unexpected box: " << box.caption << ": " << box.text;
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(core.runResult().match.result, MatchResult::Victory);
    EXPECT_EQ(toolkit.cues, std::vector<std::string>{"victory"});
    EXPECT_FALSE(core.runStarted()) << "closed through finishRun";
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.width(), 632);
    EXPECT_EQ(dialog.height(), 453);
}

TEST(GameWindowDialog, AnUnreadableLevelClosesTheDialogWithNoResult)
{
    application();
    ScriptedToolkit toolkit;
    GameWindow dialog(testCatalogue(), testPictures(), toolkit);
    dialog.core().requestRun(RunRequest::playFile(::testing::TempDir() + "missing-level.eqv"));
    QTimer::singleShot(10'000, &dialog, [&] { dialog.reject(); });
    dialog.exec();
    EXPECT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(dialog.core().runResult().match.result, MatchResult::None);
    EXPECT_TRUE(dialog.core().runResult().levelRefused);
}

// Sends one key press to the dialog as the keyboard would.
void press(GameWindow &dialog, int qtKey)
{
    QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &event);
}

TEST(GameWindowDialog, PauseAndPPauseTheMatchAndTheDebugKeysKeepTheDebugVictory)
{
    for (const bool debugKeys : {false, true}) {
        SCOPED_TRACE(debugKeys);
        application();
        ScriptedToolkit toolkit;
        GameWindow dialog(testCatalogue(), testPictures(), toolkit);
        dialog.setDebugKeys(debugKeys);
        MatchSession &core = dialog.core();
        core.requestRun(
            RunRequest::playFile(writeTempFile("0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n"
                                               "0 0 0\n0 100 100\n1 300 150\n0 4\n")));
        bool pausedByPause = false, pausedByP = false, resumedByPause = false;
        QTimer::singleShot(300, &dialog, [&] {
            press(dialog, Qt::Key_Pause);
            pausedByPause = core.paused();
            if (pausedByPause) {
                press(dialog, Qt::Key_Pause);
                resumedByPause = !core.paused();
            }
            press(dialog, Qt::Key_P);
            pausedByP = core.paused();
            press(dialog, Qt::Key_Escape); // the exit question, answered Yes
        });
        QTimer::singleShot(10'000, &dialog, [&] { dialog.reject(); }); // never hang
        dialog.exec();
        EXPECT_EQ(pausedByPause, !debugKeys);
        EXPECT_EQ(resumedByPause, !debugKeys);
        EXPECT_TRUE(pausedByP);
        EXPECT_EQ(core.runResult().match.debugVictory, debugKeys);
        ASSERT_FALSE(toolkit.boxes.empty());
        EXPECT_EQ(toolkit.boxes.front().caption,
                  debugKeys ? "УРА! Debug-победа..." : "ОЧЕНЬ ВАЖНЫЙ Вопрос:");
        EXPECT_EQ(core.runResult().match.result, MatchResult::None);
    }
}

// The screen gets only the pieces of the window that a tick changed; after
// every tick it must still show the whole window surface, counter, view
// and end screen included, in its colours.
TEST(GameWindowDialog, TheScreenShowsTheWholeWindowSurfaceAfterEveryTick)
{
    application();
    ScriptedToolkit toolkit;
    toolkit.calendar = 1'700'000'000;
    GameWindow dialog(testCatalogue(), testPictures(), toolkit);
    MatchSession &core = dialog.core();
    core.requestRun(RunRequest::playRandom());
    dialog.show();
    const int keys[] = {Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Space, Qt::Key_Left};
    QImage previous;
    int changes = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500 && dialog.isVisible()) {
        QCoreApplication::processEvents();
        // The tick's update is painted now; no timer can fire in between.
        QCoreApplication::sendPostedEvents();
        if (!core.levelReady())
            continue;
        const QImage surface = toQImage(core.window);
        if (surface == previous)
            continue;
        previous = surface;
        const QImage screen =
            dialog.screen()->grabWindow(dialog.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen, surface) << "after " << changes << " changes";
        if (++changes % 4 == 0)
            press(dialog, keys[(changes / 4) % std::size(keys)]);
    }
    EXPECT_GE(changes, 10);
    dialog.reject();
}

// Ctrl+M says what it did in a note over the picture for a moment: on the
// screen, never in the window surface (whose frames a recorded run keeps),
// and gone again by itself.
TEST(GameWindowDialog, CtrlMShowsANoteOverThePictureThatLeavesTheSurfaceAlone)
{
    application();
    const std::filesystem::path storeFile = std::filesystem::path(::testing::TempDir()) / "ctrl-m-note" /
                                            "championship.db";
    std::filesystem::remove_all(storeFile.parent_path());
    AccountStore store(storeFile);
    SettingsKeeper settings(store);
    ScriptedToolkit toolkit;
    GameWindow dialog(testCatalogue(), testPictures(), toolkit);
    dialog.setSettings(&settings);
    MatchSession &core = dialog.core();
    core.state.run.editorMode = true; // the blank level: nothing moves
    core.state.run.loadFromFile = false;
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(core.levelReady(), 5000);
    QCoreApplication::sendPostedEvents();
    const QImage surface = toQImage(core.window);
    const auto screen = [&] {
        QCoreApplication::sendPostedEvents();
        return dialog.screen()
            ->grabWindow(dialog.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_EQ(screen(), surface);

    QKeyEvent ctrlM(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier);
    QApplication::sendEvent(&dialog, &ctrlM);
    EXPECT_FALSE(settings.current().soundOn);
    ASSERT_TRUE(dialog.note().visible());
    EXPECT_EQ(dialog.note().text(), QStringLiteral("Звук выключен"));
    EXPECT_EQ(toQImage(core.window), surface) << "the note is not drawn into the surface";
    const QImage shown = screen();
    const QRect note = dialog.note().area();
    ASSERT_TRUE(QRect(0, 0, 632, 453).contains(note));
    EXPECT_NE(shown.copy(note), surface.copy(note)) << "the note is on the screen";
    QImage outside = shown;
    QImage expected = surface;
    for (QImage *image : {&outside, &expected})
        for (int y = note.top(); y <= note.bottom(); ++y)
            for (int x = note.left(); x <= note.right(); ++x)
                image->setPixel(x, y, 0);
    EXPECT_EQ(outside, expected) << "only the note's place differs";

    QApplication::sendEvent(&dialog, &ctrlM);
    EXPECT_TRUE(settings.current().soundOn);
    EXPECT_EQ(dialog.note().text(), QStringLiteral("Звук включён"));

    QTRY_VERIFY_WITH_TIMEOUT(!dialog.note().visible(), 5000);
    EXPECT_EQ(screen(), surface) << "the note is gone from the screen";
    EXPECT_EQ(toQImage(core.window), surface);
    dialog.reject();
}

// The look comes from the machine's interface settings at each showing;
// with smooth motion the screen gets frames between ticks, and still shows
// the whole window surface after each of them.
TEST(GameWindowDialog, TheLookOfTheSettingsShowsFramesBetweenTicksOnTheScreen)
{
    application();
    equilo::testing::TempFolder folder;
    AccountStore store(folder.path() / "championship.db");
    SettingsKeeper settings(store);
    for (const bool smooth : {true, false}) {
        SCOPED_TRACE(smooth);
        settings.setSmoothMotion(smooth);
        settings.setTownMap(smooth);
        ScriptedToolkit toolkit;
        toolkit.calendar = 1'700'000'000;
        GameWindow dialog(testCatalogue(), testPictures(), toolkit);
        dialog.setSettings(&settings);
        MatchSession &core = dialog.core();
        core.state.run.loadFromFile = false; // the random level
        dialog.show();
        EXPECT_EQ(core.look(), (ViewLook{smooth, smooth}));
        QImage previous;
        int changes = 0;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1500 && dialog.isVisible()) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            if (!core.levelReady())
                continue;
            EXPECT_EQ(core.framesBetweenTicks(), smooth);
            const QImage surface = toQImage(core.window);
            if (surface == previous)
                continue;
            previous = surface;
            const QImage screen = dialog.screen()
                                      ->grabWindow(dialog.winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(screen, surface) << "after " << changes << " changes";
            ++changes;
        }
        const std::int64_t ticks = core.ticksPlayed();
        EXPECT_GE(ticks, 5);
        if (smooth)
            EXPECT_GT(changes, 2 * ticks) << "frames between the ticks";
        else
            EXPECT_LE(changes, ticks + 1) << "only the first paint and the ticks";
        dialog.reject();
    }
}

} // namespace
} // namespace equilo::test
