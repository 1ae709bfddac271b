// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed game window on a screen of 3840 x 2160 pixels: the picture
// grown by a whole factor, automatic or the player's own, every pixel a
// sharp square; the pointer reaches the editor in the surface's pixels; F11
// and back keep the factor. The key list shows whole on such a screen.

#include "ShellFixture.h"

#include "platform/SurfaceImage.h"
#include "shell/KeyHelpWindow.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace equilo {
namespace {

// Before any QApplication exists: the offscreen screen of this program.
const bool uhdScreen = [] {
    const char *source = std::getenv("EQUILO_SOURCE_DIR");
    const QByteArray folder = source ? QByteArray(source) : QByteArray(".");
    return qputenv("QT_QPA_PLATFORM",
                   "offscreen:configfile=" + folder + "/tests/shell/screens/3840x2160.json");
}();

// The pointer events the editor would get.
class RecordingEditor : public EditorHooks {
public:
    void mouseDown(MatchSession &, MouseButton, PointerState, int x, int y) override
    {
        downs.emplace_back(x, y);
    }
    void mouseMove(MatchSession &, PointerState, int x, int y) override { moves.emplace_back(x, y); }
    void mouseUp(MatchSession &, MouseButton, PointerState, int x, int y) override
    {
        ups.emplace_back(x, y);
    }
    std::vector<std::pair<int, int>> downs, moves, ups;
};

class WindowScaleFormsTest : public testing::ShellFixture {
protected:
    // Opens the editor on the blank level from the menu and runs action in
    // its window; Esc (the exit question, answered Yes) closes it afterwards.
    void inEditorWindow(const std::function<void(GameWindow &)> &action)
    {
        if (!menu->loggedIn()) {
            testing::whenModal<LoginDialog>(
                [](LoginDialog &dialog) { QTest::mouseClick(dialog.editorOnlyButton, Qt::LeftButton); });
            QTest::mouseClick(menu->loginButton, Qt::LeftButton);
        }
        bool opened = false;
        testing::whenModal<GameWindow>([&](GameWindow &window) {
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.core().state.run.runStarted; }));
            action(window);
            game->setEditor(nullptr);
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        QTest::mouseClick(menu->newLevelButton, Qt::LeftButton);
        EXPECT_TRUE(opened);
    }

    static QPoint offCentre(const GameWindow &window)
    {
        return window.geometry().center() - window.screen()->availableGeometry().center();
    }
};

TEST_F(WindowScaleFormsTest, TheWindowGrowsByTheAutomaticOrTheChosenWholeFactor)
{
    ASSERT_TRUE(uhdScreen);
    start();
    ASSERT_EQ(menu->screen()->geometry(), QRect(0, 0, 3840, 2160));
    const struct {
        int setting;
        int scale;
    } cases[] = {{0, 3}, {1, 1}, {2, 2}, {4, 4}, {0, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE("setting " + std::to_string(c.setting));
        menu->settings().setWindowScale(c.setting);
        inEditorWindow([&](GameWindow &window) {
            EXPECT_EQ(window.windowScale(), c.scale);
            EXPECT_EQ(window.size(), QSize(632 * c.scale, 453 * c.scale));
            EXPECT_LE(offCentre(window).manhattanLength(), 2);
            const ScreenFit fit = window.surfaceFit();
            EXPECT_EQ(fit.scale, c.scale);
            EXPECT_EQ(fit.left, 0);
            EXPECT_EQ(fit.top, 0);
        });
    }
}

TEST_F(WindowScaleFormsTest, EveryPixelOfTheSurfaceBecomesASharpSquare)
{
    start();
    inEditorWindow([&](GameWindow &window) {
        ASSERT_EQ(window.windowScale(), 3);
        window.repaint();
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage surface = toQImage(window.core().window).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), surface.size() * 3);
        EXPECT_EQ(shown, surface.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    });
}

TEST_F(WindowScaleFormsTest, ThePointerReachesTheEditorInTheSurfacesPixels)
{
    start();
    RecordingEditor editor;
    inEditorWindow([&](GameWindow &window) {
        ASSERT_EQ(window.windowScale(), 3);
        game->setEditor(&editor);
        // Each of the 3 x 3 widget pixels of one surface pixel is that pixel.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(3 * 100, 3 * 50));
        QTest::mouseMove(&window, QPoint(3 * 101 + 2, 3 * 51 + 2));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(3 * 631 + 2, 3 * 452 + 1));
        // The editor's menu opens at the surface point's place on the screen.
        EXPECT_EQ(window.surfaceToGlobal(100, 50), window.mapToGlobal(QPoint(300, 150)));
    });
    using Points = std::vector<std::pair<int, int>>;
    EXPECT_EQ(editor.downs, (Points{{100, 50}}));
    ASSERT_FALSE(editor.moves.empty());
    EXPECT_EQ(editor.moves.back(), (std::pair{101, 51}));
    EXPECT_EQ(editor.ups, (Points{{631, 452}}));
}

TEST_F(WindowScaleFormsTest, F11AndBackKeepTheFactorAndTheNextRunTooIsCentred)
{
    start();
    inEditorWindow([&](GameWindow &window) {
        QTest::keyClick(&window, Qt::Key_F11);
        EXPECT_TRUE(window.isFullscreenMode());
        EXPECT_EQ(window.surfaceFit().scale, 4) << "fullscreen: the largest factor that fits";
        QTest::keyClick(&window, Qt::Key_F11);
        EXPECT_FALSE(window.isFullscreenMode());
        EXPECT_EQ(window.size(), QSize(3 * 632, 3 * 453));
        EXPECT_EQ(window.surfaceFit().scale, 3);
    });
    inEditorWindow([&](GameWindow &window) {
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.windowState().testFlag(Qt::WindowFullScreen));
        EXPECT_EQ(window.size(), QSize(3 * 632, 3 * 453));
        EXPECT_LE(offCentre(window).manhattanLength(), 2) << window.x() << ", " << window.y();
    });
}

TEST_F(WindowScaleFormsTest, TheKeyListShowsWholeOnAHighScreen)
{
    start();
    KeyHelpWindow help(&menu->settings(), menu.get());
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_FALSE(help.keyScroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(help.keyScroll->viewport()->height(), help.keyTable->height());
    EXPECT_EQ(help.keyTable->height(), help.keyTable->heightForWidth(help.keyTable->width()));
}

} // namespace
} // namespace equilo
