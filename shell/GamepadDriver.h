// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the gamepads from a timer on the game's own event loop and hands
// what they do to the window in front: in the game window the pad's
// commands (PadKeys), entering the run exactly where key presses do; in the
// menu and the dialogs the d-pad moves the focus, A presses the focused
// button and B cancels.

#include "gamewindow/PadKeys.h"
#include "platform/PadControls.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace equilo {

class GameWindow;

class GamepadDriver : public QObject {
public:
    // source may be null (no pads can be read); fallback is the window the
    // pad drives when no window is active or modal (the main menu).
    // devicesFolder is watched for a pad's arrival while none is plugged in
    // (empty: none is watched, and the timer keeps polling now and then).
    GamepadDriver(PadSource *source, QWidget *fallback, QObject *parent = nullptr,
                  const QString &devicesFolder = QStringLiteral("/dev/input"));

    // Whether the pad acts at all (the machine's "Геймпад" choice).
    void setEnabled(std::function<bool()> enabled) { enabled_ = std::move(enabled); }
    // One poll, as the timer makes it. The timer polls often while a pad is
    // plugged in, and only now and then for one to arrive; with the devices'
    // folder watched, not at all until it changes.
    void step();
    QTimer &timer() { return timer_; }

private:
    // Watches devicesFolder, or while it does not exist its nearest parent
    // that does; false when nothing could be watched.
    bool watchDevices(const QString &devicesFolder);
    void driveGame(GameWindow &window, PadControls held);
    void driveForm(QWidget &window, PadControls pressed);

    PadSource *source_;
    QPointer<QWidget> fallback_;
    std::function<bool()> enabled_;
    QTimer timer_;
    QElapsedTimer clock_;
    QFileSystemWatcher devices_;
    bool devicesWatched_ = false;
    qint64 watchArrivalUntilMs_ = 0; // polls go on until then after a change
    PadKeys gameKeys_;
    QPointer<GameWindow> gameWindow_; // the game window PadKeys last drove
    PadControls held_ = 0;
};

// The keyboard's repeat delay and rate, as the pad repeats a held direction.
KeyRepeat keyboardRepeat();

} // namespace equilo
