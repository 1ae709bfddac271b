// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's settings through the windows: the last player offered at
// the next start and named in the title, the sound check and Ctrl+M, F11 in
// the game window remembered, "Вид..." kept and handed to the game window,
// F1 and Ctrl+Q.

#include "ShellFixture.h"

#include "shell/KeyHelpWindow.h"
#include "shell/ViewDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::typeText;
using testing::whenModal;

class RecordingPlayer : public CuePlayer {
public:
    void play(std::string_view name) override { played.emplace_back(name); }
    std::vector<std::string> played;
};

// A click on a check box's own box (its widget may be wider than its text).
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
}

// A machine whose sound device did not open, or did (missing false).
class DevicelessPlayer : public CuePlayer {
public:
    void play(std::string_view) override {}
    bool deviceMissing() const override { return missing; }
    bool missing = true;
};

class MachineSettingsFormsTest : public testing::ShellFixture {
protected:
    // A new start of the game on the same store.
    void restart()
    {
        // Nothing held in the old menu's memory can reach the next one, so what a test sees after
        // restart() has come from the store. Pointers and references taken from the old menu are
        // dead from here on.
        menu.reset();
        start();
    }

    // Opens the editor on the blank level from the menu (logging in for the
    // editor alone first) and runs action in its window; Esc (the exit
    // question, answered Yes) closes it afterwards.
    void inEditorWindow(const std::function<void(GameWindow &)> &action)
    {
        if (!menu->loggedIn()) {
            // whenModal only starts a timer; the click below then blocks in the dialog's own event
            // loop, where the timer finds the window. So whenModal has to come before the click
            // that opens the window, here and in every test below.
            whenModal<LoginDialog>(
                [](LoginDialog &dialog) { QTest::mouseClick(dialog.editorOnlyButton, Qt::LeftButton); });
            QTest::mouseClick(menu->loginButton, Qt::LeftButton);
        }
        whenModal<GameWindow>([&](GameWindow &window) {
            // Qt gives shortcuts only to the active window, so a key sent before activation could
            // be lost.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            action(window);
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        QTest::mouseClick(menu->newLevelButton, Qt::LeftButton);
    }
};

TEST_F(MachineSettingsFormsTest, TheLastPlayerIsOfferedAtTheNextStartAndNamedInTheTitle)
{
    // The second login is Cyrillic, which takes text outside ASCII through the store, the login
    // field and the title.
    start({{"Alice", "secret"}, {"Иван", "pw"}});
    logIn("Иван", "pw");
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Игра — Иван"));
    // The same button logs in and out. Logging out before restart() shows that the name offered
    // next is the remembered one and not a session still open.
    QTest::mouseClick(menu->loginButton, Qt::LeftButton); // log out
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Игра"));

    restart();
    // With the login filled in, focus waits in the password field, so the password and Return are
    // enough.
    whenModal<LoginDialog>([](LoginDialog &dialog) {
        EXPECT_EQ(dialog.loginField->text(), QStringLiteral("Иван"));
        EXPECT_EQ(dialog.focusWidget(), dialog.passwordField);
        typeText(dialog.passwordField, QStringLiteral("pw"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    ASSERT_NE(menu->accounts().current, nullptr);
    EXPECT_EQ(menu->accounts().current->login, "Иван");
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Игра — Иван"));
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);

    // The editor alone names nobody and forgets nobody.
    whenModal<LoginDialog>(
        [](LoginDialog &dialog) { QTest::mouseClick(dialog.editorOnlyButton, Qt::LeftButton); });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    EXPECT_EQ(menu->menuState(), MenuState::EditorOnly);
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Игра"));
    EXPECT_EQ(menu->settings().current().lastLogin, "Иван");
}

TEST_F(MachineSettingsFormsTest, ALastPlayerWithoutAnAccountIsNotOffered)
{
    start({{"Alice", "secret"}});
    // This login has no account in the store, so the dialog must leave the field empty and put the
    // focus there, as if no player were remembered.
    menu->settings().setLastLogin("Призрак");
    whenModal<LoginDialog>([](LoginDialog &dialog) {
        EXPECT_TRUE(dialog.loginField->text().isEmpty());
        EXPECT_EQ(dialog.focusWidget(), dialog.loginField);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
}

TEST_F(MachineSettingsFormsTest, TheSoundCheckAndCtrlMMuteTheCuesAndSurviveARestart)
{
    RecordingPlayer player;
    // Cues go through the switch to the player, so the player is declared first and outlives both
    // switches of this test.
    CueSwitch cues(&player);
    start();
    menu->attachCues(cues);
    EXPECT_TRUE(menu->soundCheckBox->isVisible());
    EXPECT_TRUE(menu->soundCheckBox->isChecked());
    EXPECT_FALSE(cues.muted());
    QTest::mouseClick(menu->soundCheckBox, Qt::LeftButton);
    EXPECT_TRUE(cues.muted());

    restart();
    // A fresh switch knows nothing of the earlier mute; it can only learn it from the stored
    // setting, through attachCues.
    CueSwitch restarted(&player);
    menu->attachCues(restarted);
    EXPECT_FALSE(menu->soundCheckBox->isChecked());
    EXPECT_TRUE(restarted.muted());

    inEditorWindow([&](GameWindow &window) {
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        EXPECT_FALSE(restarted.muted());
        // The message is printed on failure: a zoom other than 2 would mean that Ctrl+M, besides
        // unmuting, had also been handled as a game key.
        EXPECT_EQ(window.core().state.view.zoom, 2) << "the key reached the game";
    });
    EXPECT_TRUE(menu->soundCheckBox->isChecked()) << "the menu follows the game window";
    restarted.play("login");
    // The player has served both switches since the start of the test, so a list of exactly one
    // entry also shows that no other cue got through before.
    EXPECT_EQ(player.played, std::vector<std::string>{"login"});
    restart();
    EXPECT_TRUE(menu->soundCheckBox->isChecked());
}

TEST_F(MachineSettingsFormsTest, WithoutASoundDeviceTheSoundBoxIsOffAndUnavailableAndCtrlMSaysSo)
{
    DevicelessPlayer player;
    CueSwitch cues(&player);
    start();
    menu->attachCues(cues);
    EXPECT_FALSE(menu->soundCheckBox->isChecked());
    EXPECT_FALSE(menu->soundCheckBox->isEnabled());
    EXPECT_EQ(menu->soundCheckBox->text(), QStringLiteral("Нет звука"));
    QTest::mouseClick(menu->soundCheckBox, Qt::LeftButton);
    EXPECT_FALSE(menu->soundCheckBox->isChecked());
    EXPECT_TRUE(menu->settings().current().soundOn) << "the setting is kept for a start with sound";
    // The language beside the box still stands clear of it.
    EXPECT_GT(menu->russianButton->x(), menu->soundCheckBox->geometry().right());

    inEditorWindow([&](GameWindow &window) {
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        EXPECT_TRUE(window.note().visible());
        EXPECT_EQ(window.note().text(), QStringLiteral("Звук выключен"));
        QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
        EXPECT_EQ(window.note().text(), QStringLiteral("Звук включён, но звукового устройства нет"));
    });
    EXPECT_TRUE(menu->settings().current().soundOn);
    EXPECT_FALSE(menu->soundCheckBox->isEnabled()) << "still no device after the game window";
    EXPECT_FALSE(menu->soundCheckBox->isChecked());

    // A device found after all: the box shows the setting and answers again.
    player.missing = false;
    menu->showSoundSetting();
    EXPECT_TRUE(menu->soundCheckBox->isEnabled());
    EXPECT_TRUE(menu->soundCheckBox->isChecked());
    EXPECT_EQ(menu->soundCheckBox->text(), QStringLiteral("Звук"));
    QTest::mouseClick(menu->soundCheckBox, Qt::LeftButton);
    EXPECT_FALSE(menu->settings().current().soundOn);
}

TEST_F(MachineSettingsFormsTest, F11SwitchesTheGameWindowAndTheChoiceIsKept)
{
    start();
    inEditorWindow([](GameWindow &window) {
        EXPECT_FALSE(window.isFullscreenMode());
        EXPECT_EQ(window.size(), QSize(632, 453));
        QTest::keyClick(&window, Qt::Key_F11);
        EXPECT_TRUE(window.isFullscreenMode());
    });
    // Leaving the editor with Esc must not undo the choice made with F11.
    EXPECT_TRUE(menu->settings().current().fullscreen);

    restart();
    inEditorWindow([](GameWindow &window) {
        EXPECT_TRUE(window.isFullscreenMode());
        const ScreenFit fit = window.surfaceFit();
        // The picture is 632 pixels wide before scaling and is centred: in a window 1920 wide at
        // scale 2 the left margin is (1920 - 1264) / 2 = 328.
        EXPECT_EQ(fit.left, (window.width() - 632 * fit.scale) / 2);
        QTest::keyClick(&window, Qt::Key_F11);
        EXPECT_FALSE(window.isFullscreenMode());
        EXPECT_EQ(window.size(), QSize(632, 453));
        EXPECT_EQ(window.surfaceFit().scale, 1);
        EXPECT_EQ(window.surfaceFit().left, 0);
    });
    EXPECT_FALSE(menu->settings().current().fullscreen);
}

// F11 on and off again within one run: the next run opens windowed and
// centred, as the kept choice says, not at the screen's corner.
TEST_F(MachineSettingsFormsTest, AfterF11OnAndOffTheNextRunOpensWindowedAndCentred)
{
    start();
    auto centred = [](GameWindow &window) {
        const QRect area = window.screen()->availableGeometry();
        return window.geometry().center() - area.center();
    };
    inEditorWindow([&](GameWindow &window) {
        EXPECT_LE(centred(window).manhattanLength(), 2);
        QTest::keyClick(&window, Qt::Key_F11);
        QTest::keyClick(&window, Qt::Key_F11);
        EXPECT_FALSE(window.isFullscreenMode());
    });
    EXPECT_FALSE(menu->settings().current().fullscreen);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 2));
        inEditorWindow([&](GameWindow &window) {
            QCoreApplication::processEvents();
            EXPECT_FALSE(window.isFullscreenMode());
            EXPECT_FALSE(window.windowState().testFlag(Qt::WindowFullScreen));
            EXPECT_EQ(window.size(), QSize(632, 453));
            EXPECT_LE(centred(window).manhattanLength(), 2) << window.x() << ", " << window.y();
        });
    }
}

TEST_F(MachineSettingsFormsTest, F1ShowsTheKeysAndCtrlQClosesTheMenu)
{
    start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    bool shown = false;
    // The F1 key click returns only after the help window has closed, so shown is already settled
    // when it is checked. Esc must close the help alone and leave the menu visible.
    whenModal<KeyHelpWindow>([&](KeyHelpWindow &help) {
        shown = true;
        QTest::keyClick(&help, Qt::Key_Escape);
    });
    QTest::keyClick(menu.get(), Qt::Key_F1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(menu->isVisible());

    // The help window had taken the activation, so the menu has to be active again before Ctrl+Q
    // is sent.
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    QTest::keyClick(menu.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MachineSettingsFormsTest, TheViewIsKeptOnOkAndHandedToTheNextRun)
{
    start();
    const InterfaceSettings before = menu->settings().current();
    EXPECT_EQ(before.windowScale, 0);
    EXPECT_FALSE(before.smoothMotion);
    EXPECT_FALSE(before.townMap);
    EXPECT_FALSE(before.timeAndCircles);
    // Cancel keeps nothing.
    whenModal<ViewDialog>([](ViewDialog &view) {
        view.scaleBox->setCurrentIndex(3);
        clickBox(view.townMapBox);
        clickBox(view.timeAndCirclesBox);
        QTest::keyClick(&view, Qt::Key_Escape);
    });
    QTest::mouseClick(menu->viewButton, Qt::LeftButton);
    EXPECT_EQ(menu->settings().current(), before);

    whenModal<ViewDialog>([](ViewDialog &view) {
        // On this small screen automatic is ×1, and the dialog says so.
        EXPECT_EQ(view.scaleBox->itemText(0), QStringLiteral("Автоматически (сейчас ×1)"));
        EXPECT_EQ(view.scaleBox->count(), 5);
        view.scaleBox->setCurrentIndex(2);
        clickBox(view.smoothMotionBox);
        clickBox(view.townMapBox);
        clickBox(view.timeAndCirclesBox);
        QTest::keyClick(&view, Qt::Key_Return);
    });
    QTest::mouseClick(menu->viewButton, Qt::LeftButton);
    EXPECT_EQ(menu->settings().current().windowScale, 2);
    EXPECT_TRUE(menu->settings().current().smoothMotion);
    EXPECT_TRUE(menu->settings().current().townMap);
    EXPECT_TRUE(menu->settings().current().timeAndCircles);

    restart();
    whenModal<ViewDialog>([](ViewDialog &view) {
        EXPECT_EQ(view.scaleBox->currentIndex(), 2);
        EXPECT_TRUE(view.smoothMotionBox->isChecked());
        EXPECT_TRUE(view.townMapBox->isChecked());
        EXPECT_TRUE(view.timeAndCirclesBox->isChecked());
        clickBox(view.smoothMotionBox);
        QTest::keyClick(&view, Qt::Key_Return);
    });
    QTest::mouseClick(menu->viewButton, Qt::LeftButton);
    inEditorWindow([](GameWindow &window) {
        EXPECT_EQ(window.core().look(), (ViewLook{false, true, true}));
        // ×2 would not fit a screen of 800 pixels' width.
        EXPECT_EQ(window.windowScale(), 1);
    });
}

// The test's screen (800 x 800) is lower than the whole key list: the list
// scrolls to its last line and the window with its buttons stays on it.
TEST_F(MachineSettingsFormsTest, TheKeyListFitsALowScreenAndScrollsToItsEnd)
{
    start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    bool shown = false;
    whenModal<KeyHelpWindow>([&](KeyHelpWindow &help) {
        shown = true;
        const QRect area = help.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(help.frameGeometry()))
            << help.frameGeometry().height() << " of " << area.height();
        for (QPushButton *button : help.findChildren<QPushButton *>()) {
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(area.contains(onScreen)) << button->text().toStdString();
        }
        // Nothing of the list is cut: scrolled to the end, its last line shows.
        EXPECT_EQ(help.keyTable->height(), help.keyTable->heightForWidth(help.keyTable->width()));
        const QScrollBar *bar = help.keyScroll->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->maximum() + help.keyScroll->viewport()->height(), help.keyTable->height());
        QTest::keyClick(help.keyScroll, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the keys scroll the list";
        QTest::keyClick(&help, Qt::Key_Escape);
    });
    QTest::keyClick(menu.get(), Qt::Key_F1);
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace equilo
