// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small window listing the keys of play, of the level editor and of the
// main menu. Opened with F1 from the main menu and from the game window. The
// play keys are those bound on this machine; "Клавиши..." changes them.

#include <QDialog>

class QLabel;
class QDialogButtonBox;
class QPushButton;
class QScrollArea;

namespace equilo {

class SettingsKeeper;
class KeyBindings;

class KeyHelpWindow : public QDialog {
    Q_OBJECT

public:
    // settings may be null: today's keys, and no "Клавиши..." button.
    // playback: the keys of watching a replay come first.
    explicit KeyHelpWindow(SettingsKeeper *settings, QWidget *parent = nullptr, bool playback = false);

    QLabel *keyTable = nullptr;
    // The list scrolls where the screen is too low for all of it; the
    // buttons below it stay in sight.
    QScrollArea *keyScroll = nullptr;
    QPushButton *bindingsButton = nullptr; // "Клавиши..."

private:
    void showTable();
    // The list's room: all of it, or as much as the window's screen holds.
    void fitToScreen();
    QDialogButtonBox *buttons_ = nullptr;
    SettingsKeeper *settings_;
    bool playback_ = false;
};

// The key list as HTML, with the play keys as bound; with playback, the
// keys of watching a replay first.
QString keyTableHtml(const KeyBindings &keys, bool playback = false);

// Shows the key list over `parent` and returns when it is closed.
void showKeyHelp(QWidget *parent, SettingsKeeper *settings = nullptr, bool playback = false);
// "Клавиши...": the bindings dialog over `parent`; the choice is kept when
// the player confirms it. True when it was.
bool editKeyBindings(QWidget *parent, SettingsKeeper &settings);

} // namespace equilo
