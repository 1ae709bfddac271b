// SPDX-License-Identifier: GPL-3.0-or-later
// The player's keys through the windows: a key press maps to the bound
// command, the "Клавиши..." dialog refuses conflicts and restores the defaults,
// the choice is kept for the machine, the key help shows it, and a match is
// steered with WASD once the arrows are rebound.

#include "ShellFixture.h"

#include "shell/KeyBindingsDialog.h"
#include "shell/KeyCommands.h"
#include "shell/KeyHelpWindow.h"
#include "shell/KeyNames.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::whenModal;

// setKeys replaces an action's whole list, so the four arrows end up bound to nothing, which the
// tests below rely on. The other actions keep their defaults.
KeyBindings wasd()
{
    KeyBindings keys = KeyBindings::defaults();
    keys.setKeys(PlayAction::Left, {"A"});
    keys.setKeys(PlayAction::Up, {"W"});
    keys.setKeys(PlayAction::Right, {"D"});
    keys.setKeys(PlayAction::Down, {"S"});
    return keys;
}

// Takes a press along the path from Qt to a command: the key code and modifiers become a binding
// name, and the name is looked up in the bindings. Ctrl is passed on separately because it can
// change the meaning of a name, as with Z. An empty result means that the press plays nothing.
std::optional<MatchCommand> commandOfPress(const KeyBindings &keys, int qtKey,
                                           Qt::KeyboardModifiers modifiers, bool debugKeys = false)
{
    return matchCommandOfKey(keys, bindingKeyName(qtKey, modifiers),
                             modifiers.testFlag(Qt::ControlModifier), debugKeys);
}

TEST(KeyPress, MapsToTheBoundCommand)
{
    const KeyBindings defaults = KeyBindings::defaults();
    const KeyBindings moved = wasd();
    const auto keypad = Qt::KeypadModifier;
    const auto none = Qt::NoModifier;
    const std::optional<MatchCommand> nothing;
    const struct {
        // The cases hold the bindings by reference, so the objects above must outlive the array.
        const KeyBindings &keys;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        std::optional<MatchCommand> command;
    } cases[] = {
        {defaults, Qt::Key_Left, none, MatchCommand::SteerLeft},
        {defaults, Qt::Key_Left, Qt::ControlModifier, MatchCommand::SteerLeft},
        {defaults, Qt::Key_Plus, keypad, MatchCommand::ZoomIn},
        {defaults, Qt::Key_Plus, none, MatchCommand::ZoomIn},  // the main row's, new
        {defaults, Qt::Key_Equal, none, MatchCommand::ZoomIn}, // new
        {defaults, Qt::Key_Minus, none, MatchCommand::ZoomOut},
        {defaults, Qt::Key_Minus, keypad, MatchCommand::ZoomOut},
        {defaults, Qt::Key_Pause, none, MatchCommand::Pause},
        {defaults, Qt::Key_P, none, MatchCommand::Pause},
        {defaults, 0x0417, none, MatchCommand::Pause}, // "З", on P's key in the Russian layout
        {defaults, Qt::Key_Escape, none, MatchCommand::Leave},
        {defaults, Qt::Key_Return, none, nothing},
        {defaults, Qt::Key_Delete, none, nothing},
        {defaults, Qt::Key_W, none, nothing},
        {moved, Qt::Key_W, none, MatchCommand::SteerUp},
        {moved, 0x0424, none, MatchCommand::SteerLeft}, // "Ф" on A's key
        {moved, Qt::Key_Left, none, nothing},           // the bindings took it away
        {moved, Qt::Key_Space, none, MatchCommand::Grenade},
        {moved, Qt::Key_Z, Qt::ControlModifier, nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(commandOfPress(c.keys, c.qtKey, c.modifiers), c.command);
    }
    KeyBindings zOnZoom = defaults;
    // Z is free in the defaults, so the binding is accepted. From here the same key has two
    // meanings: alone it zooms, and with Ctrl it is left to the editor's lookup, which answers
    // Undo whatever Z is bound to.
    ASSERT_TRUE(zOnZoom.setKeys(PlayAction::ZoomIn, {"Z"}));
    EXPECT_EQ(commandOfPress(zOnZoom, Qt::Key_Z, Qt::NoModifier), MatchCommand::ZoomIn);
    EXPECT_EQ(commandOfPress(zOnZoom, Qt::Key_Z, Qt::ControlModifier), nothing); // the editor's undo
    EXPECT_EQ(editingCommandOfKey(zOnZoom, "Z", false, true), EditingCommand::Undo) << "undo stays";
}

TEST(KeyPress, TheDebugKeysMakeOnlyThePauseKeyTheDebugVictory)
{
    const KeyBindings defaults = KeyBindings::defaults();
    // By default the pause action has two keys, Pause and P. The debug switch changes the meaning
    // of the first only, so a match can still be paused with P.
    EXPECT_EQ(commandOfPress(defaults, Qt::Key_Pause, Qt::NoModifier, true), MatchCommand::DebugVictory);
    EXPECT_EQ(commandOfPress(defaults, Qt::Key_P, Qt::NoModifier, true), MatchCommand::Pause);
    KeyBindings pauseMoved = defaults;
    // The new list holds P alone, which unbinds the Pause key. The debug victory depends on that
    // binding, not on the physical key, so it goes as well.
    ASSERT_TRUE(pauseMoved.setKeys(PlayAction::Pause, {"P"}));
    EXPECT_EQ(commandOfPress(pauseMoved, Qt::Key_Pause, Qt::NoModifier, true), std::nullopt)
        << "an unbound Pause key plays nothing";
}

TEST(KeyPress, EditingRunsHaveTheirOwnCommands)
{
    const KeyBindings defaults = KeyBindings::defaults();
    const KeyBindings moved = wasd();
    const std::optional<EditingCommand> nothing;
    // These cases start from the binding name, without a Qt key code. The steering keys turn pages
    // here, so with wasd() W pages up and the freed Left does nothing. Ctrl is ignored for paging
    // but cancels Delete.
    const struct {
        const KeyBindings &keys;
        const char *name;
        bool shift;
        bool control;
        std::optional<EditingCommand> command;
    } cases[] = {
        {defaults, "Z", false, true, EditingCommand::Undo},
        {defaults, "Z", true, true, EditingCommand::Redo}, // Ctrl+Shift+Z
        {defaults, "Y", false, true, EditingCommand::Redo},
        {defaults, "Z", false, false, nothing}, // Z alone
        {defaults, "Delete", false, false, EditingCommand::Delete},
        {defaults, "Delete", false, true, nothing},
        {defaults, "Esc", false, false, EditingCommand::Leave},
        {defaults, "Left", false, false, EditingCommand::PageLeft},
        {defaults, "Down", false, true, EditingCommand::PageDown},
        {defaults, "Num+", false, false, EditingCommand::ZoomIn},
        {defaults, "-", false, false, EditingCommand::ZoomOut},
        {defaults, "Space", false, false, nothing}, // a match command, not the editor's
        {moved, "W", false, false, EditingCommand::PageUp},
        {moved, "Left", false, false, nothing},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editingCommandOfKey(c.keys, c.name, c.shift, c.control), c.command);
    }
}

TEST(KeyNames, BindingNamesOfKeyPresses)
{
    // The keypad modifier separates "Num5" from "5", while Shift leaves no trace in the name of a
    // letter. An empty name marks a press that cannot be bound, such as Shift alone.
    const struct {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, "Left"},  {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_A, Qt::ShiftModifier, "A"},     {Qt::Key_5, Qt::NoModifier, "5"},
        {Qt::Key_5, Qt::KeypadModifier, "Num5"}, {Qt::Key_Plus, Qt::KeypadModifier, "Num+"},
        {Qt::Key_Equal, Qt::NoModifier, "="},    {Qt::Key_Comma, Qt::NoModifier, ","},
        {Qt::Key_F5, Qt::NoModifier, "F5"},      {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
        {Qt::Key_Shift, Qt::ShiftModifier, ""},  {0x0416, Qt::NoModifier, ""}, // "Ж"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = bindingKeyName(c.qtKey, c.modifiers);
        EXPECT_EQ(name, c.name);
        // Each name produced must also be one that the bindings recognise, or a key could be
        // pressed in the dialog but not kept. The empty name stands for no key and is left out of
        // this check.
        if (!name.empty()) {
            EXPECT_TRUE(isKnownKeyName(name));
        }
    }
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class KeyBindingsFormsTest : public testing::ShellFixture {};

TEST_F(KeyBindingsFormsTest, TheDialogRefusesConflictsRestoresDefaultsAndIsKept)
{
    start();
    // The handler is set up before the click further down that opens the dialog, since it is the
    // handler that plays the user and closes the dialog again.
    whenModal<KeyBindingsDialog>([&](KeyBindingsDialog &dialog) {
        // The second argument is the place in the action's key list: 0 for the first key, 1 for
        // the second.
        QPushButton *left = dialog.slotButton(PlayAction::Left, 0);
        EXPECT_EQ(left->text(), QStringLiteral("←"));
        // Space belongs to the grenade: refused, and the reason shown.
        QTest::mouseClick(left, Qt::LeftButton);
        // A refused key leaves the binding as it was and the slot still waiting, which is why the
        // Esc below needs no new click on the button. The message names the action that owns the
        // key.
        QTest::keyClick(&dialog, Qt::Key_Space);
        EXPECT_EQ(dialog.keys().keysOf(PlayAction::Left), std::vector<std::string>{"Left"});
        EXPECT_TRUE(dialog.problemLabel->text().contains(QStringLiteral("Граната")));
        // Esc is the game's own.
        QTest::keyClick(&dialog, Qt::Key_Escape); // stops waiting, the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        // The arrow is back on the button, so the wait is over; Esc was neither bound nor passed
        // on to close the dialog.
        EXPECT_EQ(left->text(), QStringLiteral("←")) << "still waiting";
        QTest::keyClick(&dialog, Qt::Key_A); // no wait: binds nothing
        EXPECT_EQ(dialog.keys(), KeyBindings::defaults());
        QTest::mouseClick(left, Qt::LeftButton);
        // F1 is refused like Space, and the slot goes on waiting: the A that follows is taken
        // without another click and clears the message.
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_FALSE(dialog.problemLabel->text().isEmpty());
        QTest::keyClick(&dialog, Qt::Key_A);
        EXPECT_EQ(dialog.keys().keysOf(PlayAction::Left), std::vector<std::string>{"A"});
        EXPECT_TRUE(dialog.problemLabel->text().isEmpty());
        // A second key for Up, then it emptied again.
        QTest::mouseClick(dialog.slotButton(PlayAction::Up, 1), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_W);
        EXPECT_EQ(dialog.keys().keysOf(PlayAction::Up), (std::vector<std::string>{"Up", "W"}));
        QTest::mouseClick(dialog.slotButton(PlayAction::Up, 1), Qt::LeftButton);
        // In a waiting slot Delete empties the slot and is not bound itself. Up goes from "Up",
        // "W" back to "Up" alone.
        QTest::keyClick(&dialog, Qt::Key_Delete);
        EXPECT_EQ(dialog.keys().keysOf(PlayAction::Up), std::vector<std::string>{"Up"});
        // A is Left's now, so Right cannot have it.
        QTest::mouseClick(dialog.slotButton(PlayAction::Right, 0), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_A);
        EXPECT_EQ(dialog.keys().keysOf(PlayAction::Right), std::vector<std::string>{"Right"});
        // Right's slot was still waiting after the refused A; the defaults button works in that
        // state too and resets every action, not just the waiting one.
        QTest::mouseClick(dialog.defaultsButton, Qt::LeftButton);
        EXPECT_EQ(dialog.keys(), KeyBindings::defaults());
        QTest::mouseClick(left, Qt::LeftButton);
        // J is neither the default nor a key tried for Left earlier, so finding it later proves
        // that this last choice was the one kept.
        QTest::keyClick(&dialog, Qt::Key_J);
        dialog.accept();
    });
    // Opens the dialog and lets the handler above run; the check after it sees the settings as
    // accept() left them.
    QTest::mouseClick(menu->keysButton, Qt::LeftButton);
    EXPECT_EQ(menu->settings().current().keys.keysOf(PlayAction::Left), std::vector<std::string>{"J"});

    // The old menu has to go first, so that the new one reads the keys from the store and not from
    // anything still in memory.
    menu.reset();
    start();
    EXPECT_EQ(menu->settings().current().keys.keysOf(PlayAction::Left), std::vector<std::string>{"J"});
    // A cancelled dialog changes nothing.
    whenModal<KeyBindingsDialog>([&](KeyBindingsDialog &dialog) {
        // Pressing the defaults gives the dialog a change to throw away; Left would become "Left"
        // if reject() kept it.
        QTest::mouseClick(dialog.defaultsButton, Qt::LeftButton);
        dialog.reject();
    });
    QTest::mouseClick(menu->keysButton, Qt::LeftButton);
    EXPECT_EQ(menu->settings().current().keys.keysOf(PlayAction::Left), std::vector<std::string>{"J"});
}

TEST_F(KeyBindingsFormsTest, TheKeyHelpShowsTheBoundKeysAndOpensTheDialog)
{
    start();
    EXPECT_TRUE(keyTableHtml(KeyBindings::defaults()).contains(QStringLiteral("← ↑ → ↓")));
    EXPECT_TRUE(keyTableHtml(KeyBindings::defaults()).contains(QStringLiteral("Pause или P")));
    whenModal<KeyHelpWindow>([&](KeyHelpWindow &help) {
        EXPECT_TRUE(help.keyTable->text().contains(QStringLiteral("← ↑ → ↓")));
        // The inner handler is set up while the help window is open, because the bindings dialog
        // is opened from that window and closes before it.
        whenModal<KeyBindingsDialog>([&](KeyBindingsDialog &dialog) {
            QTest::mouseClick(dialog.slotButton(PlayAction::Up, 0), Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_W);
            dialog.accept();
        });
        QTest::mouseClick(help.bindingsButton, Qt::LeftButton);
        // The help window stays open and shows the new key at once: only Up's place in the row
        // changes, from ↑ to W.
        EXPECT_TRUE(help.keyTable->text().contains(QStringLiteral("← W → ↓")));
        help.reject();
    });
    QTest::keyClick(menu.get(), Qt::Key_F1);
}

TEST_F(KeyBindingsFormsTest, AMatchIsSteeredWithWasdOnceTheArrowsAreRebound)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    // The keys are set before the game window opens, so the match starts with them already in
    // force.
    menu->settings().setKeys(wasd());
    whenModal<GameWindow>([&](GameWindow &window) {
        // The level is not ready as soon as the window opens. This waits at most 500 × 10 ms,
        // about five seconds, and keeps the event loop running meanwhile.
        for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(window.core().levelReady());
        // A reference, so the checks below read the speed after the key presses; the copies on the
        // next line keep the speed from before them.
        Subject &player = window.core().state.level.subjectStorage[0];
        const int vx = player.vx, vy = player.vy;
        QTest::keyClick(&window, Qt::Key_D);
        QTest::keyClick(&window, Qt::Key_D);
        QTest::keyClick(&window, Qt::Key_W);
        QTest::keyClick(&window, Qt::Key_Left); // no longer steers
        // Each press changes the speed by one. Two presses of D give vx + 2, and one of W gives vy
        // - 1, as up is negative. If the Left arrow still steered, vx would end at vx + 1.
        EXPECT_EQ(player.vx, vx + 2);
        EXPECT_EQ(player.vy, vy - 1);
        // Leaves the match, so that the click below, which opened the window, can come to its end.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);
}

} // namespace
} // namespace equilo
