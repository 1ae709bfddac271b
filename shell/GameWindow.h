// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window: a modal, frameless 632 x 453 dialog that hosts one match
// or editing run at a time. It only forwards its events to MatchSession
// and shows the core's window surface; all the game's logic is there.
//
// To run a match or an editing run, give core().requestRun what to play or
// edit, call exec(), then read core().runResult().

#include "gamewindow/MatchSession.h"
#include "shell/ScreenFit.h"
#include "shell/WindowNote.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QScreen;

namespace equilo {

class KeyBindings;
class SettingsKeeper;
class Toolkit;

// The windowed game window's whole factor on a screen for the setting
// chosen (0 automatic, 1..kMaxWindowScale); 1 without a screen.
int windowScaleOnScreen(const QScreen *screen, int chosen);

class GameWindow : public QDialog, private GameWindowHost {
    Q_OBJECT

public:
    GameWindow(const ObjectCatalogue &catalogue, const WindowPictures &pictures, Toolkit &toolkit,
               QWidget *parent = nullptr);

    MatchSession &core() { return core_; }
    // The editor's pointer handling for editing runs (may stay null).
    void setEditor(EditorHooks *editor) { core_.editor = editor; }
    // Pause and P pause a match. With the developers' debug keys on, Pause
    // forces the debug victory instead and only P pauses.
    void setDebugKeys(bool enabled) { debugKeys_ = enabled; }

    // Closing from outside (window manager, parent): the run ends as with Close.
    void reject() override;

    // Plays the replay back in the window (modal, like a match) and returns
    // when the player leaves it. The very drawing of the match, with the
    // caption "Повтор: <игрок>, <дата>" above the view; P or the pause keys
    // pause and go on, 1, 2 and 4 choose the speed (the tick every 100, 50
    // or 25 ms), Space or → runs one tick while paused, Esc leaves at once,
    // and once the replay is over any key leaves. Nothing is recorded and
    // no result is made.
    void watchReplay(const Replay &replay);
    // During watchReplay: the speed (1, 2 or 4) and the timer's interval.
    int playbackSpeed() const { return playbackSpeed_; }
    int tickIntervalMs() const { return timer_.interval(); }
    // The caption over a playback (hidden outside one).
    QLabel *replayCaption = nullptr;

    // The machine's settings: fullscreen at each showing, F11 and Ctrl+M
    // change them, the key bindings and the look (may stay null: windowed,
    // today's keys and look, and the keys change nothing kept).
    void setSettings(SettingsKeeper *settings) { settings_ = settings; }
    // A command from another device than the keyboard (a gamepad): it
    // enters the run exactly where a key press does.
    void pressCommand(MatchCommand command);
    bool isFullscreenMode() const { return fullscreen_; }
    // The whole factor of the picture while windowed, chosen at each showing
    // and at each return from fullscreen (the setting "Масштаб окна игры",
    // on the window's screen), and the window's size with it.
    int windowScale() const { return windowScale_; }
    QSize windowedSize() const;
    // Where the window surface lies in the widget: at 0,0 grown by the
    // window's scale when windowed.
    ScreenFit surfaceFit() const;
    // A point of the window surface on the screen.
    QPoint surfaceToGlobal(int x, int y) const;
    // F11: fixed size and fullscreen in turn; the surface and its
    // coordinates stay the same.
    void toggleFullscreen();
    // Ctrl+M: all cues off or on again, said for a moment over the picture.
    void toggleSound();
    // The note over the picture (what Ctrl+M did).
    const WindowNote &note() const { return note_; }
    void setVisible(bool visible) override;
    // Called once a match is over, before its end screen and boxes
    // (MatchSession::endedRunResult then tells the result); may be empty.
    std::function<void()> whenMatchEnded;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // GameWindowHost
    void setTimerEnabled(bool enabled) override;
    void setFramesEnabled(bool enabled) override;
    void requestClose() override;
    void matchEnded() override;
    Point clientToScreen(int x, int y) override;

    void applyWindowMode(bool fullscreen);
    // The windowed scale the settings ask for on the window's screen.
    int chooseWindowScale() const;
    // The windowed size at the window's scale, centred on its screen.
    void placeWindowed();
    // F11, Ctrl+M and F1; true when the key (by its name) was one of them.
    bool windowKey(const std::string &name, const QKeyEvent &event);
    const KeyBindings &bindings() const;
    void showKeyHelp();
    // The run's start, queued from the show.
    void beginRun();
    void finishRun();
    // Shows what the core drew, without a new paint of the run: the window
    // surface keeps everything, so only real exposes repaint the frame.
    void showSurface();
    bool acceptsEvents() const { return runOpen_ && !closeRequested_; }
    // A key of a playback (from the keyboard or a pad): its match command,
    // if any, and its name (the step and speed keys are named keys).
    void playbackKey(std::optional<MatchCommand> command, std::string_view keyName);
    void setPlaybackSpeed(int speed);
    void showReplayCaption();
    void placeReplayCaption();

    MatchSession core_;
    QTimer timer_;
    WindowNote note_;
    // Smooth motion: the frames between ticks at the screen's refresh rate,
    // and the time since the last tick's timer event.
    QTimer frames_;
    QElapsedTimer sinceTick_;
    bool runOpen_ = false;
    bool closeRequested_ = false;
    bool surfaceUpdatePending_ = false;
    bool fullscreen_ = false;
    int windowScale_ = 1;
    SettingsKeeper *settings_ = nullptr;
    bool debugKeys_ = false;
    // The replay being watched (its caption's player and date) and its speed.
    const Replay *watched_ = nullptr;
    int playbackSpeed_ = 1;
    bool captionShowsEnd_ = false;
};

} // namespace equilo
