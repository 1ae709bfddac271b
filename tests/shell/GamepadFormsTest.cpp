// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads on SDL's virtual joysticks (no hardware, no video): plugged and
// unplugged while the game runs, a known pad and an unknown one; a match
// steered, grenaded, zoomed, paused and left with the pad, the menu and
// the dialogs driven by it, and the end screen closed on A.

#include "ShellFixture.h"
#include "TimerPasses.h"

#include "platform/SdlGamepads.h"
#include "shell/GamepadDriver.h"
#include "shell/KeyHelpWindow.h"

#include <SDL.h>

#include <QTest>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::whenModal;

// A pad SDL knows (a game controller) or does not know (a plain joystick
// with one hat, two axes and eight buttons).
class VirtualPad {
public:
    explicit VirtualPad(bool known)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = known ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = known ? SDL_CONTROLLER_AXIS_MAX : 2;
        desc.nbuttons = known ? SDL_CONTROLLER_BUTTON_MAX : 8;
        desc.nhats = known ? 0 : 1;
        desc.name = known ? "virtual controller" : "virtual joystick";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { unplug(); }

    void set(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void axis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value)); }
    void hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }

    void unplug()
    {
        if (!joystick_)
            return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_)
                SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick *joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

std::unique_ptr<SdlGamepads> openPads()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return SdlGamepads::open();
}

TEST(Gamepads, PadsArePluggedAndUnpluggedWhileTheGameRuns)
{
    const auto pads = openPads();
    ASSERT_TRUE(pads);
    EXPECT_EQ(pads->poll(), 0);
    EXPECT_EQ(pads->padCount(), 0);
    {
        VirtualPad pad(true);
        pads->poll();
        EXPECT_EQ(pads->padCount(), 1);
        pad.set(SDL_CONTROLLER_BUTTON_A, true);
        EXPECT_EQ(pads->poll(), padBit(PadControl::South));
        pad.unplug();
        EXPECT_EQ(pads->poll(), 0) << "an unplugged pad holds nothing";
        EXPECT_EQ(pads->padCount(), 0);
    }
    VirtualPad again(true);
    again.set(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(pads->poll(), padBit(PadControl::Start));
    EXPECT_EQ(pads->padCount(), 1);
}

// Without a pad the driver only waits for one to arrive, so an idle game
// does not wake many times a second; a plugged pad is read often.
TEST(Gamepads, PadsAreReadOftenOnlyWhileOneIsPluggedIn)
{
    const auto pads = openPads();
    ASSERT_TRUE(pads);
    GamepadDriver driver(pads.get(), nullptr);
    const int idle = driver.timer().interval();
    EXPECT_TRUE(driver.timer().isActive());
    EXPECT_GE(idle, 100);
    {
        VirtualPad pad(true);
        driver.step();
        EXPECT_LE(driver.timer().interval(), 20);
        EXPECT_TRUE(driver.timer().isActive());
        pad.unplug();
        driver.step();
        EXPECT_EQ(driver.timer().interval(), idle);
    }
    VirtualPad atStart(true);
    pads->poll();
    GamepadDriver withAPad(pads.get(), nullptr);
    EXPECT_LE(withAPad.timer().interval(), 20);
}

// With the devices' folder watched and no pad, the timer stops once the
// start's watch for an arrival is over; a change in the folder starts it again.
TEST(Gamepads, WithNoPadNothingPollsUntilTheDevicesFolderChanges)
{
    testing::ensureWidgetApplication(); // the timers run on its event loop
    const auto pads = openPads();
    ASSERT_TRUE(pads);
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    GamepadDriver driver(pads.get(), nullptr, nullptr, devices.path());
    EXPECT_TRUE(driver.timer().isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.timer().isActive(); }, 10000));
    QFile arrived(devices.filePath(QStringLiteral("event7")));
    ASSERT_TRUE(arrived.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.timer().isActive(); }, 5000));
    {
        VirtualPad pad(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return driver.timer().interval() <= 20; }, 5000));
        // A plugged pad is read for as long as it stays, arrival watch or not.
        QTest::qWait(5500);
        EXPECT_TRUE(driver.timer().isActive());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.timer().isActive(); }, 10000));

    // Without a folder to watch, it keeps looking now and then.
    GamepadDriver unwatched(pads.get(), nullptr, nullptr, QString());
    QTest::qWait(5500);
    EXPECT_TRUE(unwatched.timer().isActive());
}

// A machine with no input device has no devices' folder yet: its parent is
// watched instead, and the folder's arrival and then a pad's node in it start
// the polls again, with none in between.
TEST(Gamepads, WithNoDevicesFolderItsArrivalIsWatched)
{
    testing::ensureWidgetApplication();
    const auto pads = openPads();
    ASSERT_TRUE(pads);
    QTemporaryDir machine;
    ASSERT_TRUE(machine.isValid());
    const QString devices = machine.filePath(QStringLiteral("dev/input"));
    GamepadDriver driver(pads.get(), nullptr, nullptr, devices);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.timer().isActive(); }, 10000))
        << "with no folder to watch it polls for ever";
    ASSERT_TRUE(QDir().mkpath(machine.filePath(QStringLiteral("dev"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.timer().isActive(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.timer().isActive(); }, 10000));
    ASSERT_TRUE(QDir().mkpath(devices));
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.timer().isActive(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.timer().isActive(); }, 10000));
    QFile arrived(devices + QStringLiteral("/event3"));
    ASSERT_TRUE(arrived.open(QIODevice::WriteOnly));
    EXPECT_TRUE(QTest::qWaitFor([&] { return driver.timer().isActive(); }, 5000))
        << "the folder that appeared is watched itself";
}

TEST(Gamepads, TheGameStillStopsOnSigtermAndSigint)
{
    // SDL would otherwise catch both and turn them into events nobody reads.
    const auto pads = openPads();
    ASSERT_TRUE(pads);
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

TEST(Gamepads, AKnownPadAndAnUnknownOneGiveTheSameControls)
{
    const auto pads = openPads();
    ASSERT_TRUE(pads);
    VirtualPad known(true);
    VirtualPad unknown(false);
    pads->poll();
    ASSERT_EQ(pads->padCount(), 2);
    const struct {
        std::function<void(bool)> press;
        PadControl control;
    } cases[] = {
        {[&](bool d) { known.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, d); }, PadControl::Left},
        {[&](bool d) { known.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, d); }, PadControl::Down},
        {[&](bool d) { known.axis(SDL_CONTROLLER_AXIS_LEFTX, d ? 32767 : 0); }, PadControl::Right},
        {[&](bool d) { known.axis(SDL_CONTROLLER_AXIS_LEFTY, d ? -32768 : 0); }, PadControl::Up},
        {[&](bool d) { known.axis(SDL_CONTROLLER_AXIS_LEFTY, d ? 9000 : 0); }, PadControl(255)},
        {[&](bool d) { known.set(SDL_CONTROLLER_BUTTON_B, d); }, PadControl::East},
        {[&](bool d) { known.set(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, d); }, PadControl::LeftShoulder},
        {[&](bool d) { known.set(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, d); }, PadControl::RightShoulder},
        {[&](bool d) { known.set(SDL_CONTROLLER_BUTTON_BACK, d); }, PadControl::Back},
        {[&](bool d) { unknown.hat(d ? SDL_HAT_LEFT : SDL_HAT_CENTERED); }, PadControl::Left},
        {[&](bool d) { unknown.hat(d ? SDL_HAT_UP : SDL_HAT_CENTERED); }, PadControl::Up},
        {[&](bool d) { unknown.axis(0, d ? 30000 : 0); }, PadControl::Right},
        {[&](bool d) { unknown.axis(1, d ? 30000 : 0); }, PadControl::Down},
        {[&](bool d) { unknown.set(0, d); }, PadControl::South},
        {[&](bool d) { unknown.set(1, d); }, PadControl::East},
        {[&](bool d) { unknown.set(2, d); }, PadControl(255)},
        {[&](bool d) { unknown.set(4, d); }, PadControl::LeftShoulder},
        {[&](bool d) { unknown.set(5, d); }, PadControl::RightShoulder},
        {[&](bool d) { unknown.set(6, d); }, PadControl::Back},
        {[&](bool d) { unknown.set(7, d); }, PadControl::Start},
    };
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(i++);
        c.press(true);
        EXPECT_EQ(pads->poll(), int(c.control) == 255 ? 0 : padBit(c.control));
        c.press(false);
        EXPECT_EQ(pads->poll(), 0);
    }
}

class GamepadFormsTest : public testing::ShellFixture {
protected:
    void SetUp() override
    {
        pads = openPads();
        ASSERT_TRUE(pads);
    }
    void TearDown() override
    {
        driver.reset();
        pad.reset();
        pads.reset();
    }

    void plug(bool known)
    {
        pad = std::make_unique<VirtualPad>(known);
        driver = std::make_unique<GamepadDriver>(pads.get(), menu.get());
        driver->timer().stop(); // the test steps it
        driver->step();
    }

    // Presses and releases a button of the known pad, a step each.
    void tap(int button)
    {
        pad->set(button, true);
        driver->step();
        pad->set(button, false);
        driver->step();
    }

    // Waits for the level, and lets the pad see the window once (as its
    // timer does long before a player's thumb moves).
    void waitForLevel(GameWindow &window)
    {
        for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(window.core().levelReady());
        driver->step();
    }

    // Moves the menu's focus with the d-pad until `target` has it.
    void focusWithPad(QWidget *target)
    {
        for (int i = 0; i < 30 && menu->focusWidget() != target; ++i)
            tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        ASSERT_EQ(menu->focusWidget(), target)
            << (menu->focusWidget() ? menu->focusWidget()->metaObject()->className() : "none") << " "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                             : "none");
    }

    std::unique_ptr<SdlGamepads> pads;
    std::unique_ptr<VirtualPad> pad;
    std::unique_ptr<GamepadDriver> driver;
};

TEST_F(GamepadFormsTest, ARandomMatchIsPlayedPausedAndLeftWithThePad)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    plug(true);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    bool played = false;
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        window.activateWindow();
        // The A that started the match is not a grenade.
        EXPECT_FALSE(window.core().state.grenade.grenadeRequest);
        MatchState &state = window.core().state;
        Subject &player = state.level.subjectStorage[0];
        const int vx = player.vx, vy = player.vy;
        tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 32767); // the stick, down
        driver->step();
        pad->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        driver->step();
        EXPECT_EQ(player.vx, vx + 1);
        EXPECT_EQ(player.vy, vy + 1);
        tap(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(state.grenade.grenadeRequest);
        tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        EXPECT_TRUE(state.run.zoomInRequest);
        tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        EXPECT_TRUE(state.run.zoomOutRequest);
        tap(SDL_CONTROLLER_BUTTON_START);
        EXPECT_TRUE(window.core().paused());
        // Paused, the town stands still however long the pad waits: for
        // as many turns of the game's timer as a running match would tick.
        const int left = player.fixLeft, top = player.fixTop;
        ASSERT_TRUE(testing::waitTimerPasses(window.tickIntervalMs(), 4));
        EXPECT_EQ(player.fixLeft, left);
        EXPECT_EQ(player.fixTop, top);
        tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT); // a paused match hears no steering
        EXPECT_EQ(player.vx, vx + 1);
        tap(SDL_CONTROLLER_BUTTON_START);
        EXPECT_FALSE(window.core().paused());
        toolkit.boxes.clear();
        tap(SDL_CONTROLLER_BUTTON_BACK); // the exit question, answered Yes
        EXPECT_EQ(toolkit.boxes.size(), 1u);
        played = true;
    });
    focusWithPad(menu->playRandomButton);
    tap(SDL_CONTROLLER_BUTTON_A);
    // The queued press opens the window (its own event loop runs the play).
    static_cast<void>(QTest::qWaitFor([&] { return played; }));
    EXPECT_TRUE(played);
    EXPECT_FALSE(game->isVisible());
}

TEST_F(GamepadFormsTest, AnUnknownPadSteersAsAJoystick)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    plug(false);
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        Subject &player = window.core().state.level.subjectStorage[0];
        const int vy = player.vy;
        pad->hat(SDL_HAT_UP);
        driver->step();
        pad->hat(SDL_HAT_CENTERED);
        driver->step();
        EXPECT_EQ(player.vy, vy - 1);
        pad->set(7, true); // Start
        driver->step();
        EXPECT_TRUE(window.core().paused());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);
}

TEST_F(GamepadFormsTest, BCancelsADialogAndAClosesTheEndScreen)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    plug(true);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));
    bool helpShown = false;
    whenModal<KeyHelpWindow>([&](KeyHelpWindow &help) {
        helpShown = true;
        tap(SDL_CONTROLLER_BUTTON_B);
        static_cast<void>(QTest::qWaitFor([&] { return !help.isVisible(); }));
        EXPECT_FALSE(help.isVisible());
    });
    // Opened directly: F1 is a shortcut, which misses its key while the
    // offscreen platform has not yet counted the menu as active.
    showKeyHelp(menu.get(), &menu->settings());
    EXPECT_TRUE(helpShown);

    bool ended = false;
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        MatchState &state = window.core().state;
        state.tally.caughtCount = state.tally.redCircleTotal;
        for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(state.tally.matchOver);
        tap(SDL_CONTROLLER_BUTTON_DPAD_UP); // the arrows do not close it
        EXPECT_TRUE(window.isVisible());
        tap(SDL_CONTROLLER_BUTTON_A);
        ended = true;
    });
    QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(game->isVisible());
}

TEST_F(GamepadFormsTest, APadSwitchedOffDoesNothing)
{
    start({{"Alice", "secret", 0}});
    logIn("Alice", "secret");
    plug(true);
    menu->settings().setGamepadOn(false);
    driver->setEnabled([this] { return menu->settings().current().gamepadOn; });
    whenModal<GameWindow>([&](GameWindow &window) {
        waitForLevel(window);
        tap(SDL_CONTROLLER_BUTTON_A);
        EXPECT_FALSE(window.core().state.grenade.grenadeRequest);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    QTest::mouseClick(menu->playRandomButton, Qt::LeftButton);
}

} // namespace
} // namespace equilo
