// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game window: a modal, frameless 632 x 453 dialog that hosts one match
// or editing run at a time. It only forwards its events to GameWindowCore
// and shows the core's window surface; all the game's logic is there.
//
// To run a match or an editing run, set core().state.run.editorMode,
// loadFromFile and levelPath, call exec(), then read result, caughtCount,
// matchScore and debugVictory from core().state.tally (and core().levelFailed()).

#include "gamewindow/GameWindowCore.h"
#include "shell/ScreenFit.h"

#include <QDialog>
#include <QTimer>

namespace equilo {

class InterfaceSettingsKeeper;
class SettingsKeeper;
class Toolkit;

// The Windows virtual-key code of a Qt key press: arrows 37..40, Space 32,
// Esc 27, Pause 19, numeric-pad plus 107 and minus 109 (only with the keypad
// modifier), letters and digits as themselves (a Cyrillic letter as the Latin
// one on the same key of the standard Russian layout, so "З" is P),
// F1..F12 112..123; 0 for a key with no code.
int windowsVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

class GameWindow : public QDialog, private GameWindowHost {
    Q_OBJECT

public:
    GameWindow(const ObjectCatalogue &catalogue, const WindowPictures &pictures, Toolkit &toolkit,
               QWidget *parent = nullptr);

    GameWindowCore &core() { return core_; }
    // The editor's pointer handling for editing runs (may stay null).
    void setEditor(EditorHooks *editor) { core_.editor = editor; }
    // Pause and P pause a match. With the developers' debug keys on, Pause
    // forces the debug victory instead and only P pauses.
    void setDebugKeys(bool enabled) { core_.debugVictoryKey = enabled; }

    // Closing from outside (window manager, parent): the run ends as with Close.
    void reject() override;

    // The machine's settings: fullscreen at each showing, F11 and Ctrl+M
    // change them (may stay null: windowed, and the keys change nothing kept).
    void setSettings(SettingsKeeper *settings) { settings_ = settings; }
    // The player's key bindings (may stay null: today's keys).
    void setInterfaceSettings(InterfaceSettingsKeeper *settings) { interface_ = settings; }
    // A game key from another device than the keyboard (a gamepad): it
    // enters the run exactly where a key press does.
    void pressGameKey(GameKey key);
    bool isFullscreenMode() const { return fullscreen_; }
    // Where the window surface lies in the widget: scale 1 at 0,0 when windowed.
    ScreenFit surfaceFit() const;
    // A point of the window surface on the screen.
    QPoint surfaceToGlobal(int x, int y) const;
    // F11: fixed size and fullscreen in turn; the surface and its
    // coordinates stay the same.
    void toggleFullscreen();
    // Ctrl+M: all cues off or on again.
    void toggleSound();
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // GameWindowHost
    void setTimerEnabled(bool enabled) override;
    void requestClose() override;
    ScreenPoint clientToScreen(int x, int y) override;

    void applyWindowMode(bool fullscreen);
    // F11, Ctrl+M and F1; true when the key was one of them.
    bool windowKey(const QKeyEvent &event);
    void showKeyHelp();
    void firstPaint();
    void finishRun();
    // Shows what the core drew, without a new paint of the run: the window
    // surface keeps everything, so only real exposes repaint the frame.
    void showSurface();
    bool acceptsEvents() const { return runOpen_ && !closeRequested_; }

    GameWindowCore core_;
    QTimer timer_;
    bool runOpen_ = false;
    bool closeRequested_ = false;
    bool surfaceUpdatePending_ = false;
    bool fullscreen_ = false;
    SettingsKeeper *settings_ = nullptr;
    InterfaceSettingsKeeper *interface_ = nullptr;
};

} // namespace equilo
