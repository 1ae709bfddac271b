// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/GamepadDriver.h"

#include "shell/GameWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyleHints>

namespace equilo {

namespace {

// Often enough that a tap of a button is seen, rarely enough to cost nothing.
constexpr int kPollIntervalMs = 15;
// With no pad plugged in there is only a pad's arrival to notice: waking
// the event loop 66 times a second for it cost an idle menu 0.7 % of a core.
// Where the devices' folder can be watched, the timer even stops then and a
// change in the folder starts it again for a while: a pad's node appears
// before it may be opened, and SDL notices it only at a poll.
constexpr int kNoPadPollIntervalMs = 250;
constexpr qint64 kArrivalWatchMs = 5000;

int pollIntervalFor(const PadSource &source)
{
    return source.padCount() > 0 ? kPollIntervalMs : kNoPadPollIntervalMs;
}

// The next or previous widget of the window's tab chain that takes the focus.
void moveFocus(QWidget &window, bool forward)
{
    QWidget *start = window.focusWidget() ? window.focusWidget() : &window;
    QWidget *candidate = start;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate->window() == &window && candidate->isVisibleTo(&window) &&
            candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (candidate != start);
}

void sendKey(QWidget *to, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

} // namespace

KeyRepeat keyboardRepeat()
{
    // Qt tells the rate (repeats a second); the delay before the first
    // repeat is the common 500 ms.
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return {500, rate > 0 ? std::max(1000 / rate, 10) : 40};
}

GamepadDriver::GamepadDriver(PadSource *source, QWidget *fallback, QObject *parent,
                             const QString &devicesFolder)
    : QObject(parent), source_(source), fallback_(fallback), gameKeys_(keyboardRepeat())
{
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    if (!source_)
        return;
    // Without a folder to watch, the timer keeps looking for a pad. A
    // machine with no input device yet (a container, a server) has no such
    // folder: its parent is watched until it appears.
    devicesWatched_ = watchDevices(devicesFolder);
    connect(&devices_, &QFileSystemWatcher::directoryChanged, this, [this, devicesFolder] {
        if (!devices_.directories().contains(devicesFolder))
            watchDevices(devicesFolder);
        watchArrivalUntilMs_ = clock_.elapsed() + kArrivalWatchMs;
        if (!timer_.isActive())
            timer_.start(pollIntervalFor(*source_));
    });
    watchArrivalUntilMs_ = kArrivalWatchMs;
    timer_.start(pollIntervalFor(*source_));
}

bool GamepadDriver::watchDevices(const QString &devicesFolder)
{
    if (devicesFolder.isEmpty())
        return false;
    if (devices_.addPath(devicesFolder)) {
        // The folder itself now tells of a pad: its parent has said its part.
        QStringList parents = devices_.directories();
        parents.removeAll(devicesFolder);
        if (!parents.isEmpty())
            devices_.removePaths(parents);
        return true;
    }
    QString parent = QFileInfo(devicesFolder).absoluteFilePath();
    do {
        const QString child = parent;
        parent = QFileInfo(child).path();
        if (parent == child)
            return false; // the root: nothing exists to be watched
    } while (!QFileInfo(parent).isDir());
    return devices_.directories().contains(parent) || devices_.addPath(parent);
}

void GamepadDriver::step()
{
    if (!source_)
        return;
    const PadControls held = source_->poll();
    const PadControls pressed = held & ~held_;
    held_ = held;
    if (const int interval = pollIntervalFor(*source_); timer_.interval() != interval)
        timer_.setInterval(interval);
    if (devicesWatched_ && source_->padCount() == 0 && held == 0 &&
        clock_.elapsed() >= watchArrivalUntilMs_)
        timer_.stop();
    if (enabled_ && !enabled_())
        return;
    // The modal window in front, else the active one, else the menu (with
    // no window manager nothing may be active).
    QWidget *front = QApplication::activeModalWidget();
    if (!front || !front->isVisible())
        front = QApplication::activeWindow();
    if (!front || !front->isVisible())
        front = fallback_.data();
    if (!front || !front->isVisible())
        return;
    // A step may open a modal window whose own loop runs further steps:
    // every state above is already up to date for them.
    if (auto *game = dynamic_cast<GameWindow *>(front))
        driveGame(*game, held);
    else
        driveForm(*front, pressed);
}

void GamepadDriver::driveGame(GameWindow &window, PadControls held)
{
    if (gameWindow_ != &window) {
        gameWindow_ = &window;
        gameKeys_.restart(held);
    }
    for (const MatchCommand command : gameKeys_.update(held, clock_.elapsed())) {
        if (QApplication::activeModalWidget() != &window)
            break; // a key opened a box: the rest waits for the box to close
        window.pressCommand(command);
    }
}

void GamepadDriver::driveForm(QWidget &window, PadControls pressed)
{
    // The game window is not in front: the next time it is, nothing held
    // now counts as pressed there.
    gameWindow_ = nullptr;
    if (isHeld(pressed, PadControl::Down) || isHeld(pressed, PadControl::Right))
        moveFocus(window, true);
    if (isHeld(pressed, PadControl::Up) || isHeld(pressed, PadControl::Left))
        moveFocus(window, false);
    if (isHeld(pressed, PadControl::South)) {
        // Queued: a button may open a window with a loop of its own.
        QWidget *focused = window.focusWidget();
        if (auto *button = qobject_cast<QAbstractButton *>(focused))
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        else if (focused)
            QMetaObject::invokeMethod(
                focused,
                [focused = QPointer<QWidget>(focused)] {
                    if (focused)
                        sendKey(focused, Qt::Key_Return);
                },
                Qt::QueuedConnection);
    }
    if (isHeld(pressed, PadControl::East)) {
        QPointer<QWidget> target(&window);
        QMetaObject::invokeMethod(
            &window,
            [target] {
                if (target)
                    sendKey(target, Qt::Key_Escape);
            },
            Qt::QueuedConnection);
    }
}

} // namespace equilo
